#pragma once
// JSON values through nlohmann-json. `Json` keeps object members in insertion order, which the
// stored formats depend on; parse failures answer empty instead of throwing.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// An insertion-ordered map whose look-ups stay constant time as it grows: small maps search
// their members, larger ones keep a flat hash index of member positions, updated as members
// are added and rebuilt when one is erased. Reading never changes the index, so a const map may be
// read from several threads.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedOrderedMap : public nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
    using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
    using Container = typename Base::Container;

public:
    using Base::Base;
    using typename Base::const_iterator;
    using typename Base::iterator;
    using typename Base::key_type;
    using typename Base::mapped_type;
    using typename Base::size_type;
    using typename Base::value_type;
    IndexedOrderedMap() = default;

    template <class K>
    iterator find(const K& key) {
        const size_type i = Locate(std::string_view(key));
        return i == npos ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
    }
    template <class K>
    const_iterator find(const K& key) const {
        const size_type i = Locate(std::string_view(key));
        return i == npos ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(i);
    }
    template <class K>
    size_type count(const K& key) const {
        return Locate(std::string_view(key)) == npos ? 0 : 1;
    }
    template <class K>
    T& at(const K& key) {
        auto it = find(key);
        if (it == this->end()) throw std::out_of_range("key not found");
        return it->second;
    }
    template <class K>
    const T& at(const K& key) const {
        auto it = find(key);
        if (it == this->end()) throw std::out_of_range("key not found");
        return it->second;
    }
    template <class K>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template <class K>
    const T& operator[](const K& key) const {
        return at(key);
    }

    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value) {
        if (const size_type i = Locate(std::string_view(key)); i != npos)
            return {this->begin() + static_cast<std::ptrdiff_t>(i), false};
        if (this->size() == this->capacity()) reserve(std::max<size_type>(kFirstCapacity, 2 * this->size()));
        Container::emplace_back(std::forward<K>(key), std::forward<V>(value));
        IndexLast();
        return {std::prev(this->end()), true};
    }
    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value) { return emplace(value.first, value.second); }
    template <class InputIt>
    void insert(InputIt first, InputIt last) {
        for (; first != last; ++first) insert(*first);
    }

    template <class K>
    size_type erase(const K& key) {
        auto it = find(key);
        if (it == this->end()) return 0;
        erase(it);
        return 1;
    }
    iterator erase(iterator pos) {
        const auto at = pos - this->begin();
        Base::erase(pos);
        Reindex();
        return this->begin() + at;
    }
    iterator erase(iterator first, iterator last) {
        const auto at = first - this->begin();
        Base::erase(first, last);
        Reindex();
        return this->begin() + at;
    }
    // Room for `n` members. The vector's own growth would copy every member with its nested
    // values (a member's key is const, so moving a member may throw and the vector copies
    // instead): this moves the values across and copies only the keys, and puts the values back
    // if a key cannot be copied.
    void reserve(size_type n) {
        if (n <= this->capacity()) return;
        Container grown;
        grown.reserve(n);
        try {
            for (auto& member : *this) grown.emplace_back(member.first, std::move(member.second));
        } catch (...) {
            for (size_type i = 0; i < grown.size(); ++i)
                (this->begin() + static_cast<std::ptrdiff_t>(i))->second = std::move(grown[i].second);
            throw;
        }
        Container::swap(grown);
    }
    void clear() noexcept {
        Container::clear();
        m_Index.clear();
        m_Indexed = 0;
    }

private:
    static constexpr size_type npos = static_cast<size_type>(-1);
    static constexpr size_type kIndexFrom = 16;     // members below which a search is cheaper
    static constexpr size_type kFirstCapacity = 2;  // members an object makes room for at once

    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    std::string_view KeyAt(size_type i) const {
        return std::string_view((this->begin() + static_cast<std::ptrdiff_t>(i))->first);
    }

    // One slot of the index: the low bits of a member's hash (which also pick its first slot) and
    // its position plus one, 0 for an empty slot.
    struct Slot {
        uint32_t hash = 0;
        uint32_t at = 0;
    };

    size_type Locate(std::string_view key) const {
        const size_type n = this->size();
        if (n < kIndexFrom || m_Indexed != n) {  // small, or built without the index (copied ranges)
            for (size_type i = 0; i < n; ++i)
                if (KeyAt(i) == key) return i;
            return npos;
        }
        const auto h = static_cast<uint32_t>(Hash(key));
        const size_type mask = m_Index.size() - 1;
        for (size_type s = h & mask;; s = (s + 1) & mask) {
            const Slot& slot = m_Index[s];
            if (slot.at == 0) return npos;
            if (slot.hash == h && KeyAt(slot.at - 1) == key) return slot.at - 1;
        }
    }
    void Place(Slot slot) {
        const size_type mask = m_Index.size() - 1;
        size_type s = slot.hash & mask;
        while (m_Index[s].at != 0) s = (s + 1) & mask;
        m_Index[s] = slot;
    }
    void IndexLast() {
        const size_type n = this->size();
        if (n < kIndexFrom) return;
        if (m_Indexed + 1 != n) {
            Reindex();
            return;
        }
        if (2 * n > m_Index.size()) {  // at most half full, so probes stay short
            std::vector<Slot> old(2 * m_Index.size());
            old.swap(m_Index);
            for (const Slot& slot : old)
                if (slot.at != 0) Place(slot);
        }
        Place({static_cast<uint32_t>(Hash(KeyAt(n - 1))), static_cast<uint32_t>(n)});
        m_Indexed = n;
    }
    void Reindex() {
        m_Index.clear();
        m_Indexed = 0;
        const size_type n = this->size();
        if (n < kIndexFrom) return;
        m_Index.assign(std::bit_ceil(2 * n), Slot{});
        for (size_type i = 0; i < n; ++i) Place({static_cast<uint32_t>(Hash(KeyAt(i))), static_cast<uint32_t>(i + 1)});
        m_Indexed = n;
    }

    // Open addressing over a power-of-two table: flat, so a look-up in a large object touches
    // one or two slots and the member, and growing moves slots without reading the keys.
    std::vector<Slot> m_Index;
    size_type m_Indexed = 0;  // members covered by the index; the index is used only when all are
};

using Json = nlohmann::basic_json<IndexedOrderedMap>;

namespace JsonUtil {
// The deepest nesting of arrays and objects that Parse accepts.
constexpr int kMaxDepth = 128;
// Parses text; empty on any syntax error or a nesting deeper than kMaxDepth (the error text goes
// to `error` when given).
std::optional<Json> Parse(const std::string& text, std::string* error = nullptr);
// Compact text, no white space.
std::string Dump(const Json& value);
// Typed reads that answer `fallback` when the member is missing or of another kind.
int GetInt(const Json& obj, const char* key, int fallback);
float GetFloat(const Json& obj, const char* key, float fallback);
bool GetBool(const Json& obj, const char* key, bool fallback);
std::string GetString(const Json& obj, const char* key, const std::string& fallback);
}  // namespace JsonUtil

}  // namespace Engine
