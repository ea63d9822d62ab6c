#pragma once
// The outcome of a rewarded advert: only Finished earns the reward.
#include <functional>
#include <string>

struct RewardResult {
    enum class Type { LoadFailed = 0, Finished = 1, Canceled = 2, Loading = 3 };

    Type type = Type::LoadFailed;
    std::string message;

    bool IsFinished() const { return type == Type::Finished; }
};

using RewardDelegate = std::function<void(RewardResult)>;
