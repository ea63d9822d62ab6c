/*
 * Turns WAV or OGG files, or silence built in memory, into playable clips. The loader registered
 * during static initialisation goes through LoadFromFile; that and Create both finish in
 * LoadAudioData, which leaves either a stream or decoded samples in m_Data. A non-null m_Data
 * means loaded, and since the clip keeps its file name or encoded bytes, LoadAudioData can rebuild
 * it after an unload.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Engine {

namespace {

bool ReadFile(const std::string& file, std::vector<uint8_t>& out, std::string& error) {
    std::string text;
    if (!Files::ReadCapped(file, Files::kMaxResourceFile, text, error)) return false;
    out.assign(text.begin(), text.end());
    return true;
}

// Low byte first, as WAV requires, whatever the host's byte order: 0x01020304 is stored as 04 03
// 02 01.
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

bool IsOgg(const std::vector<uint8_t>& b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

// A silent 16-bit PCM WAV.
std::vector<uint8_t> SilentWav(int samples, int channels, int frequency) {
    // Two bytes per sample and channel: 44100 stereo samples take 176400 bytes.
    const uint32_t data = static_cast<uint32_t>(samples) * static_cast<uint32_t>(channels) * 2u;
    std::vector<uint8_t> b;
    b.reserve(44 + data);
    PutTag(b, "RIFF");
    // The RIFF size leaves out the 8 bytes up to and including itself, hence 36 and not the full
    // 44-byte header.
    PutU32(b, 36 + data);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);
    PutU16(b, static_cast<uint16_t>(channels));
    PutU32(b, static_cast<uint32_t>(frequency));
    PutU32(b, static_cast<uint32_t>(frequency * channels * 2));
    PutU16(b, static_cast<uint16_t>(channels * 2));
    PutU16(b, 16);
    PutTag(b, "data");
    PutU32(b, data);
    b.resize(b.size() + data, 0);
    return b;
}

// Clips load from "<path>.wav" or "<path>.ogg" under the assets folder.
const bool g_LoaderRegistered = [] {
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        auto file = Resources::Resolve(path, {".wav", ".ogg"});
        if (!file) return nullptr;
        // The clip is named after the last path part: "Sounds/Sfx/sfx_button_tap" becomes
        // "sfx_button_tap".
        return AudioClip::LoadFromFile(file->string(), std::filesystem::path(path).filename().string());
    });
    return true;
}();

}  // namespace

AudioClip::~AudioClip() = default;

bool AudioClip::LoadAudioData() {
    if (m_Data) return true;
    std::shared_ptr<std::vector<uint8_t>> fileBytes;
    const std::vector<uint8_t>* bytes = &m_Bytes;
    if (!m_File.empty()) {
        // Held by shared pointer so a stream can share the bytes beyond this call. Clips made in
        // memory leave it null, which also keeps them out of the streaming branch below.
        fileBytes = std::make_shared<std::vector<uint8_t>>();
        std::string error;
        if (!ReadFile(m_File, *fileBytes, error)) {
            Debug::LogError("AudioClip: cannot read " + error);
            return false;
        }
        bytes = fileBytes.get();
    }
    AudioSystem& sys = AudioSystem::Get();
    if (!sys.EnsureOpen()) return false;
    double seconds = 0;
    std::string error;
    // A long OGG clip keeps its encoded bytes and is decoded as it plays. When the device cannot
    // stream it, it is decoded whole below, where a damaged file is reported.
    if (fileBytes && IsOgg(*bytes) && std::isfinite(streamFromSeconds)) {
        // The length is known only once the stream is open, so a short clip's stream is opened,
        // then dropped, and the clip is decoded whole. With the threshold at 5, a 4.9 s clip falls
        // through and a 5 s one streams. An infinite threshold turns streaming off.
        if (auto stream = sys.device().OpenStream(fileBytes, seconds, error);
            stream && seconds >= static_cast<double>(streamFromSeconds)) {
            m_Data = std::move(stream);
            m_Streamed = true;
            m_Length = static_cast<float>(seconds);
            return true;
        }
    }
    m_Data = sys.device().Decode(*bytes, seconds, error);
    if (!m_Data) {
        Debug::LogError("AudioClip: cannot decode " + (m_File.empty() ? m_Name : m_File) + ": " + error);
        return false;
    }
    m_Streamed = false;
    m_Length = static_cast<float>(seconds);
    return true;
}

// Drops this clip's reference only; other holders of the data keep it alive. m_Length stays set,
// so length() still answers while unloaded.
void AudioClip::UnloadAudioData() { m_Data.reset(); }

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& file, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_Name = name;
    clip->m_File = file;
    // Loading at once means a caller gets either a clip with its data and length set, or null.
    if (!clip->LoadAudioData()) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency) {
    // Zero samples passes this check and yields a WAV with an empty data chunk, which the decoder
    // then accepts or refuses.
    if (lengthSamples < 0 || channels < 1 || frequency < 1) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->m_Name = name;
    clip->m_Bytes = SilentWav(lengthSamples, channels, frequency);
    if (!clip->LoadAudioData()) return nullptr;
    return clip;
}

}  // namespace Engine
