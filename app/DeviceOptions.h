#pragma once
// The simulated device's command-line options (the game itself reads no command line).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace App {

class OptionParser {
public:
    void Flag(const std::string& name, const std::string& help, std::function<void()> apply);
    void Value(const std::string& name, const std::string& metavar, const std::string& help,
               std::function<bool(const std::string&)> apply);
    // False with `error` set on an unknown option or a bad value.
    bool Parse(int argc, char** argv, std::string& error) const;
    std::string Help(const std::string& program) const;

private:
    struct Option {
        std::string name, metavar, help;
        bool hasValue;
        std::function<void()> flag;
        std::function<bool(const std::string&)> value;
    };
    std::vector<Option> m_Options;
};

bool ParseInt(const std::string& text, int& out);
bool ParseFloat(const std::string& text, float& out);

}  // namespace App
