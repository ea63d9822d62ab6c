#pragma once
// Advert placements as numbers. A placement is a small value that converts from and to a
// 32-bit integer and prints as that number; AdPlacement holds the values the game uses, and an
// application may add its own.
#include <cstdint>
#include <ostream>
#include <string>

class AdPlacement {
public:
    class Type {
    public:
        Type() = default;
        Type(int32_t value) : _Value(value) {}
        operator int32_t() const { return _Value; }
        std::string ToString() const { return std::to_string(_Value); }
        friend bool operator==(Type a, Type b) { return a._Value == b._Value; }
        friend std::ostream& operator<<(std::ostream& os, Type t) { return os << t._Value; }

    private:
        int32_t _Value = 0;
    };

    static inline const Type Common_Interstitial{300};
    static inline const Type Inter_ColorDone{301};
    static inline const Type Inter_ButtonClick{302};
    static inline const Type Common_Banner{400};
    static inline const Type Common_Rewarded{500};
    static inline const Type Common_AppOpen{600};
    static inline const Type Common_AppResume{601};
    // Generic per-kind placements; they map to no ad unit.
    static inline const Type Banner{1001};
    static inline const Type Interstitial{1002};
    static inline const Type Reward{1003};
    static inline const Type App_Open_Ad{1005};
};
