#pragma once
// marvolt::IGlobalSingleton: a manager with one shared instance that callers may ask about first.
namespace marvolt {

class IGlobalSingleton {
public:
    virtual ~IGlobalSingleton() = default;
    virtual bool HasInstance() const = 0;
};

}  // namespace marvolt
