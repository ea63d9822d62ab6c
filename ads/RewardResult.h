#pragma once
// The outcome of a rewarded advert: only Finished earns the reward. The message gives a reason
// for LoadFailed ("Disabled", "No Internet connection", "Self timeout", or empty).
#include <functional>
#include <string>

struct RewardResult {
    enum class Type { LoadFailed = 0, Finished = 1, Canceled = 2, Loading = 3 };

    Type type = Type::LoadFailed;
    std::string message;

    RewardResult() = default;
    RewardResult(Type type, std::string message) : type(type), message(std::move(message)) {}

    bool IsFinished() const { return type == Type::Finished; }
};

using RewardDelegate = std::function<void(RewardResult)>;
