/*
 * Turns a JSON list of ad units into load runs for interstitial and rewarded adverts and shows the
 * unit that a run has loaded. Init must come first: it installs the unit list, then gives each of
 * the two types its state and its candidate sequence. LoadAdBooster starts a coroutine that walks
 * this sequence and polls an answer slot per candidate; the first unit to load is stored as the
 * type's result, which ShowAdBooster takes out and hands to its network client. The per-type state
 * links the two sides, since a load starts only from Ready2Load and the close of a shown advert
 * leads back there.
 */
#include "ads/booster/AdsBoosterRevenue.h"

#include <algorithm>
#include <cmath>

#include "ads/booster/AdmobBooster.h"
#include "platform/format.h"
#include "platform/json.h"

namespace Tollvik::AdsManager {

using Engine::Debug;

std::string ToString(AdsBoosterRevenue::AdState state) {
    switch (state) {
        case AdsBoosterRevenue::AdState::Notset: return "Notset";
        case AdsBoosterRevenue::AdState::Ready2Load: return "Ready2Load";
        case AdsBoosterRevenue::AdState::Loading: return "Loading";
        case AdsBoosterRevenue::AdState::Ready2Show: return "Ready2Show";
        case AdsBoosterRevenue::AdState::Showing: return "Showing";
    }
    return std::to_string(static_cast<int32_t>(state));
}

namespace {

// Reads a unit list; anything that is not an array of unit objects gives no units.
std::vector<AdBoosterInfo> ReadUnits(const std::string& json) {
    std::vector<AdBoosterInfo> units;
    auto parsed = Engine::JsonUtil::Parse(json);
    if (!parsed || !parsed->is_array()) {
        Debug::LogWarning("Ads booster: the unit list is not a JSON array of units");
        return units;
    }
    for (const auto& u : *parsed) {
        if (!u.is_object()) continue;
        // A field that is missing or of the wrong JSON type keeps its default and the unit is
        // still listed. Without an eCPM a unit stays at 0, which is not above a floor of 0, so it
        // does not become a candidate there.
        AdBoosterInfo info;
        if (auto it = u.find("name"); it != u.end() && it->is_string()) info.name = it->get<std::string>();
        if (auto it = u.find("adType"); it != u.end() && it->is_number_integer()) info.adType = it->get<int32_t>();
        if (auto it = u.find("network"); it != u.end() && it->is_number_integer())
            info.network = static_cast<AdsNetwork>(it->get<int32_t>());
        if (auto it = u.find("id"); it != u.end() && it->is_string()) info.id = it->get<std::string>();
        if (auto it = u.find("eCPM"); it != u.end() && it->is_number()) info.eCPM = it->get<float>();
        units.push_back(info);
    }
    return units;
}

}  // namespace

// ---- candidate sequence ----------------------------------------------------------------------

AdsBoosterRevenue::CandidateSequence::Walk AdsBoosterRevenue::CandidateSequence::Begin() const {
    Walk w;
    w.m_Owner = m_Owner;
    w.m_Record = m_Record;
    return w;
}

std::vector<AdBoosterInfo> AdsBoosterRevenue::CandidateSequence::ToList() const {
    std::vector<AdBoosterInfo> out;
    Walk w = Begin();
    while (auto c = w.Next()) out.push_back(*c);
    return out;
}

// The first call copies the units strictly above the floor, and later calls pick from that copy,
// so a new unit list does not disturb a walk under way. Floor, ratio and count are read from the
// shared record at each call, so changes to them do reach it.
std::optional<AdBoosterInfo> AdsBoosterRevenue::CandidateSequence::Walk::Next() {
    const AdBoosterConfig& record = *m_Record;
    if (!m_Started) {
        m_Started = true;
        if (const auto* units = m_Owner->UnitsOf(m_Record.get()))
            for (const auto& u : *units)
                if (u.eCPM > record.min_eCPM) m_List.push_back(u);
        if (m_List.empty()) return std::nullopt;
        // Units are stored by rising eCPM, so the front one is the cheapest above the floor. It is
        // handed out before numberAdLoad is looked at, so even a count of 0 yields one candidate.
        AdBoosterInfo first = m_List.front();
        m_List.erase(m_List.begin());
        return first;
    }
    ++m_Index;
    if (m_Index >= record.numberAdLoad || m_List.empty()) return std::nullopt;
    // The target grows by the ratio at each step. With floor 10, ratio 1.1 and units at 10, 10.5,
    // 11, 12 and 15, the 10 is filtered out and 10.5 comes first; target 11 then picks 11, target
    // 12.1 picks 12, and target 13.31 takes the remaining 15. With floor 0 each target is 0, so
    // units simply come in rising price.
    const float power =
        static_cast<float>(std::pow(static_cast<double>(record.eCPM_ratioIncrease), static_cast<double>(m_Index)));
    const float target = record.min_eCPM * power;
    size_t best = 0;
    float bestDistance = std::fabs(m_List[0].eCPM - target);
    for (size_t i = 1; i < m_List.size(); ++i) {
        const float d = std::fabs(m_List[i].eCPM - target);
        // The strict comparison lets the earlier, cheaper unit win when two are equally far from
        // the target.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    AdBoosterInfo candidate = m_List[best];
    auto same = std::find(m_List.begin(), m_List.end(), candidate);  // the first of that name
    m_List.erase(same);
    return candidate;
}

// ---- set-up ------------------------------------------------------------------------------------

void AdsBoosterRevenue::Awake() {
    Tollvik::Core::MonoSingleton<AdsBoosterRevenue>::Awake();
    Engine::Object::DontDestroyOnLoad(gameObject());
}

// Runs once; later calls return at the flag. The flag is set before the unit list is installed
// because SetupAdsBoosterInfo does nothing without it, and the floors come last because
// SetMin_eCPM needs the records made there.
void AdsBoosterRevenue::Init() {
    if (_initalize) return;
    _initalize = true;
    _defaultAdsBoosterText = Engine::Resources::LoadText("DefaultAdsBooster");
    SetupAdsBoosterInfo(_defaultAdsBoosterText ? _defaultAdsBoosterText->text : std::string("[]"));
    _adsBoosterResult.emplace();
    _loadAdsState.emplace();
    (*_loadAdsState)[AdType::Interstitial] = AdState::Ready2Load;
    (*_loadAdsState)[AdType::Rewarded] = AdState::Ready2Load;
    _ads2Load.emplace();
    SetMin_eCPM(AdType::Interstitial, 0);
    SetMin_eCPM(AdType::Rewarded, 0);
}

// Replaces all records, so floors, counts and ratios return to their defaults. The new records
// have no candidate sequence until SetMin_eCPM is called for their type, and until then
// LoadAdBooster finds nothing to load.
void AdsBoosterRevenue::SetupAdsBoosterInfo(const std::string& json) {
    if (!_initalize) return;
    if (!_adsBoosterConfig) _adsBoosterConfig.emplace();
    _adsBoosterConfig->clear();
    const std::vector<AdBoosterInfo> units = ReadUnits(json);
    std::vector<int32_t> types;
    for (const auto& u : units)
        if (std::find(types.begin(), types.end(), u.adType) == types.end()) types.push_back(u.adType);
    std::vector<AdsNetwork> networks;
    for (int32_t type : types) {
        std::vector<AdBoosterInfo> ofType;
        for (const auto& u : units)
            if (u.adType == type) ofType.push_back(u);
        // Ascending price is what lets a walk take its front unit as the cheapest; the stable sort
        // keeps list order among equal prices.
        std::stable_sort(ofType.begin(), ofType.end(),
                         [](const AdBoosterInfo& a, const AdBoosterInfo& b) { return a.eCPM < b.eCPM; });
        // This must read the units before they are moved into the table below.
        for (const auto& u : ofType)
            if (std::find(networks.begin(), networks.end(), u.network) == networks.end()) networks.push_back(u.network);
        auto record = std::make_shared<AdBoosterConfig>(static_cast<AdType>(type));
        record->Init();
        _adsBoosterConfig->emplace_back(record, std::move(ofType));
    }
    if (!_networksInGame) _networksInGame.emplace();
    _networksInGame->clear();
    for (AdsNetwork n : networks) {
        INetworkBooster* client = ClientOf(n);
        if (!client) {
            Debug::LogWarning("Ads booster: no client for network " + ToString(n));
            continue;
        }
        // Called at every set-up, so a client has to accept repeated calls.
        client->Initalize();
        _networksInGame->emplace_back(n, client);
    }
}

// When clientFor is set it decides for every network, AdMob included.
INetworkBooster* AdsBoosterRevenue::ClientOf(AdsNetwork network) const {
    if (clientFor) return clientFor(network);
    return network == AdsNetwork::Admob ? AdmobBooster::Instance() : nullptr;
}

// ---- settings ----------------------------------------------------------------------------------

AdsBoosterRevenue::ConfigPtr AdsBoosterRevenue::FindBoosterConfig(AdType adType) const {
    if (!_adsBoosterConfig) return nullptr;
    for (const auto& [record, units] : *_adsBoosterConfig)
        if (record->adType == adType) return record;
    return nullptr;
}

// The pointer leads into the table and holds only until the next set-up, so callers copy what they
// need.
const std::vector<AdBoosterInfo>* AdsBoosterRevenue::UnitsOf(const AdBoosterConfig* record) const {
    if (!_adsBoosterConfig) return nullptr;
    for (const auto& [r, units] : *_adsBoosterConfig)
        if (r.get() == record) return &units;
    return nullptr;
}

// The sequence keeps the record alive but holds this component as a plain pointer, so it must not
// be walked after the component is gone.
AdsBoosterRevenue::SequencePtr AdsBoosterRevenue::GetAd2Load(const ConfigPtr& config) const {
    return std::make_shared<CandidateSequence>(this, config);
}

void AdsBoosterRevenue::SetMin_eCPM(AdType adType, float eCPM) {
    ConfigPtr record = FindBoosterConfig(adType);
    if (!record) return;
    // A type without units has no record, and its floor is dropped silently. The map is keyed by
    // the record's address, which cannot be reused while the entry stays, because the stored
    // sequence owns the record.
    record->min_eCPM = eCPM;
    if (!_ads2Load) _ads2Load.emplace();
    (*_ads2Load)[record.get()] = GetAd2Load(record);
}

float AdsBoosterRevenue::GetMin_eCPM(AdType adType) const {
    ConfigPtr record = FindBoosterConfig(adType);
    return record ? record->min_eCPM : 0.0f;
}

void AdsBoosterRevenue::SetNumberLoadAd(AdType adType, int32_t number) {
    if (ConfigPtr record = FindBoosterConfig(adType)) record->numberAdLoad = number;
}

void AdsBoosterRevenue::Set_eCPM_RatioIncrease(AdType adType, float ratio) {
    if (ConfigPtr record = FindBoosterConfig(adType)) record->eCPM_ratioIncrease = ratio;
}

AdsBoosterRevenue::AdState AdsBoosterRevenue::StateOf(AdType adType) const {
    if (!_loadAdsState) return AdState::Notset;
    auto it = _loadAdsState->find(adType);
    return it == _loadAdsState->end() ? AdState::Notset : it->second;
}

void AdsBoosterRevenue::SetState(AdType adType, AdState state) {
    if (!_loadAdsState) _loadAdsState.emplace();
    (*_loadAdsState)[adType] = state;
}

// ---- loads -------------------------------------------------------------------------------------

void AdsBoosterRevenue::LoadAdBooster(AdType adType) {
    // Init gives a state only to Interstitial and Rewarded, so other types read as Notset and are
    // refused here.
    if (!(_initalize && _active && StateOf(adType) == AdState::Ready2Load)) {
        Debug::Log(Engine::Format("Can't load ad booster. initialize : {0}, active : {1}, state : {2}", _initalize,
                                  _active, ToString(StateOf(adType))));
        return;
    }
    ConfigPtr record = FindBoosterConfig(adType);
    SequencePtr sequence;
    if (record && _ads2Load) {
        auto it = _ads2Load->find(record.get());
        if (it != _ads2Load->end()) sequence = it->second;
    }
    // ToList makes a separate walk just for this test; the run begins its own from the start.
    if (!sequence || sequence->ToList().empty()) {
        Debug::Log("Don't have ads to load");
        return;
    }
    // Loading before the run starts: a run that ends inside this call leaves its own end state.
    SetState(adType, AdState::Loading);
    if (adType == AdType::Rewarded)
        StartCoroutine(Co_LoadRewardAdBooster(sequence));
    else
        StartCoroutine(Co_LoadInterAdBooster(sequence));
}

namespace {
// The answer slot of one candidate: 0 no answer, 1 failed, 2 loaded, written in one store from
// whichever thread the client answers on.
using Slot = std::shared_ptr<std::atomic<uint8_t>>;

AdRequestOptionPtr RequestFor(const AdBoosterInfo& candidate, const Slot& slot) {
    auto request = std::make_shared<AdRequestOption>();
    request->name = candidate.name;
    // The callback shares ownership of the slot, so an answer that comes after the run has moved
    // on writes to live memory and cannot be taken for the next candidate's. The release store
    // pairs with the acquire loads in the run.
    request->onAdLoaded = [slot](bool loaded) { slot->store(loaded ? 2 : 1, std::memory_order_release); };
    return request;
}

std::string Names(const AdsBoosterRevenue::CandidateSequence& sequence) {
    std::string text;
    for (const auto& c : sequence.ToList()) text += c.name + ", ";
    return text;
}
}  // namespace

Engine::Routine AdsBoosterRevenue::Co_LoadInterAdBooster(SequencePtr ads2Load) {
    Engine::Routine run = Co_LoadRun(AdType::Interstitial, std::move(ads2Load));
    co_await run;
}

Engine::Routine AdsBoosterRevenue::Co_LoadRewardAdBooster(SequencePtr ads2Load) {
    Engine::Routine run = Co_LoadRun(AdType::Rewarded, std::move(ads2Load));
    co_await run;
}

// One load run: the candidates one after the other until one loads. An interstitial candidate
// is polled after real-time waits of 0.1 s, a rewarded one every frame.
Engine::Routine AdsBoosterRevenue::Co_LoadRun(AdType adType, SequencePtr ads2Load) {
    const bool rewarded = adType == AdType::Rewarded;
    const std::string kind = rewarded ? "REWARD" : "INTER";
    Debug::Log("BEGIN LOAD " + kind + " AD BOOSTER");
    Debug::Log("List ads load : " + Names(*ads2Load));
    auto walk = ads2Load->Begin();
    while (auto candidate = walk.Next()) {
        INetworkBooster* client = ClientIn(candidate->network);
        if (!client) {
            // A unit whose network has no client cannot load: the run goes on without it.
            Debug::LogWarning("Load ad booster skipped : " + candidate->name + ", its network has no client");
            continue;
        }
        Slot slot = std::make_shared<std::atomic<uint8_t>>(0);
        AdRequestOptionPtr request = RequestFor(*candidate, slot);
        Debug::Log("Load ad booster : " + candidate->name);
        if (rewarded)
            client->LoadReward(candidate->id, request);
        else
            client->LoadInterstitial(candidate->id, request);
        float timer = 0;
        // Each candidate gets timeBetweenLoadAd seconds. The slot is checked before the first
        // wait, so a client that answers within the call costs no delay.
        while (timer < timeBetweenLoadAd && slot->load(std::memory_order_acquire) == 0) {
            if (rewarded) {
                co_await Engine::NextFrame();
                timer += Engine::Time::unscaledDeltaTime();
            } else {
                co_await Engine::WaitForSecondsRealtime(0.1f);
                // Counts the nominal wait and not measured time: a limit of 5 means about 50
                // polls, which may take somewhat longer than 5 seconds.
                timer += 0.1f;
            }
        }
        // Read once more after the loop, so a load that arrived during the last wait still counts.
        if (slot->load(std::memory_order_acquire) == 2) {
            if (!_adsBoosterResult) _adsBoosterResult.emplace();
            (*_adsBoosterResult)[adType] = *candidate;
            Debug::Log("Load ad booster success " + candidate->name);
            SetState(adType, AdState::Ready2Show);
            Debug::Log("END LOAD " + kind + " ADS BOOSTER. SUCCESS");
            co_return;
        }
        Debug::Log("Load ad booster fail : " + candidate->name);
    }
    SetState(adType, AdState::Ready2Show);
    Debug::Log("END LOAD " + kind + " ADS BOOSTER. FAIL");
}

INetworkBooster* AdsBoosterRevenue::ClientIn(AdsNetwork network) const {
    if (_networksInGame)
        for (const auto& [n, c] : *_networksInGame)
            if (n == network) return c;
    return nullptr;
}

// ---- shows -------------------------------------------------------------------------------------

bool AdsBoosterRevenue::CanShowAdBooster(AdType adType) const {
    return _initalize && _active && _adsBoosterResult && _adsBoosterResult->count(adType) > 0;
}

void AdsBoosterRevenue::ShowAdBooster(AdType adType, std::function<void(bool)> onAdClose) {
    if (!CanShowAdBooster(adType)) {
        if (onAdClose) onAdClose(false);
        return;
    }
    // A copy, because the stored entry is erased before the unit is used.
    const AdBoosterInfo unit = _adsBoosterResult->at(adType);
    INetworkBooster* client = ClientIn(unit.network);
    // The unit is taken and the type marked showing before the client is asked: a client that
    // refuses within the call then leaves the type ready to load, and a unit loaded by a run
    // that the caller's callback started stays waiting.
    _adsBoosterResult->erase(adType);
    SetState(adType, AdState::Showing);
    // The answer may come after this component is destroyed; the reference then yields null and
    // only the caller's callback runs.
    Engine::Ref<AdsBoosterRevenue> self(this);
    auto request = std::make_shared<AdRequestOption>();
    request->name = unit.name;
    request->onAdClose = [self, adType, onAdClose](bool closed) {
        // The state is put back before the caller hears of the close, so its callback can start
        // the next load at once.
        if (AdsBoosterRevenue* booster = self.get()) booster->SetState(adType, AdState::Ready2Load);
        if (onAdClose) onAdClose(closed);
    };
    Debug::Log("Show ad booster : " + unit.name);
    // A new set-up rebuilds the client table but keeps loaded units, so a waiting unit may have
    // lost its client. Answering through the request resets the state as a normal close does.
    if (!client) {
        request->onAdClose(false);
        return;
    }
    if (adType == AdType::Rewarded)
        client->ShowReward(unit.id, request);
    else
        client->ShowInterstitial(unit.id, request);
}

}  // namespace Tollvik::AdsManager
