#pragma once
// Something that releases what it holds when its owner is done with it.
class IDispose {
public:
    virtual ~IDispose() = default;
    virtual void Dispose() = 0;
};
