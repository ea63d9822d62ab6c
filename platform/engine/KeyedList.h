#pragma once
// Lists of (key, value) pairs kept in first-insertion order, the form the remote values and their
// cache are kept in.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Sets every pair of `values` in `list`: an existing key takes the new value in its place, a new
// key is appended; with a key given twice the later value wins. Linear in the sizes of both.
template <class V>
void SetByKey(std::vector<std::pair<std::string, V>>& list, std::vector<std::pair<std::string, V>>&& values) {
    std::unordered_map<std::string, size_t> at;
    at.reserve(list.size() + values.size());
    for (size_t i = 0; i < list.size(); ++i) at.emplace(list[i].first, i);
    for (auto& [key, value] : values) {
        auto [it, added] = at.emplace(key, list.size());
        if (added)
            list.emplace_back(key, std::move(value));
        else
            list[it->second].second = std::move(value);
    }
}

}  // namespace Engine
