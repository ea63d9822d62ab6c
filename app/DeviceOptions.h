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

// The simulated device's screen, from `--screen WxH`.
struct DeviceScreen {
    static constexpr int MinSide = 240, MaxSide = 8192;
    static constexpr int ReferenceWidth = 1080, ReferenceHeight = 1920;
    static constexpr float ReferenceDpi = 440.0f;
    static constexpr float CutoutInsetDp = 48.0f;  // status bar with a camera cutout
    static constexpr int WindowHeight = 960;

    int width = ReferenceWidth;
    int height = ReferenceHeight;

    // "WxH" (or "WXH"): portrait or square, each side MinSide to MaxSide pixels.
    static bool Parse(const std::string& text, DeviceScreen& out);
    // The density that keeps density-independent sizes (a banner's 50 dp) the same share of
    // the screen as on the reference phone: the reference dpi scaled as the UI canvas scales
    // (by the width on screens taller than 9:16, by the height on wider ones).
    float Dpi() const;
    // Screens taller than 16:9 are phones with a camera cutout: the safe area leaves out a
    // CutoutInsetDp strip at the top. Others have the whole screen.
    float SafeTopInset() const;
    // The window showing it: the screen's shape, WindowHeight tall, or `maxHeight` when that is
    // less (a small display; 0: no limit).
    void WindowSize(int maxHeight, int& windowWidth, int& windowHeight) const;
};

// The device a run without --device-profile plays on: a phone set up for test adverts. Every
// format fills about a second after it is asked, the rewarded advert grants its reward, the
// consent plugin lets adverts show and the network stays up. The mediation account is the
// test account, for each member the environment does not set. False with `error` set if the
// built-in profile does not apply.
bool ApplyTestDeviceProfile(std::string& error);

}  // namespace App
