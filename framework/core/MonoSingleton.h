#pragma once
// Component singleton base (usage: class AdsBoosterRevenue : public MonoSingleton<AdsBoosterRevenue>).
#include "framework/core/SingletonComponent.h"

namespace Tollvik::Core {

struct MonoSingletonTag {};

template <class T>
class MonoSingleton : public SingletonComponent<T, MonoSingletonTag> {};

}  // namespace Tollvik::Core
