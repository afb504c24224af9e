#pragma once
// The game's long-lived controllers: one instance each, made on first use and reached through
// getInstance(); destroyInstance() ends it (tests, the end of the game) and the next use starts
// afresh. Used as a base, class Game : public pel::Singleton<Game>, with Game's constructor
// private or protected and the base its friend. The instance is already reachable while its
// set-up after construction (T::created) runs, so that set-up may reach the instance itself.
//
// A class that is handed its parts at construction has no default constructor: the launch installs
// how it is made (installMaker), and asking for it before that is a fault of the launch.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace pel {

template <class T> class Singleton {
public:
    using Maker = std::function<std::unique_ptr<T>()>;

    static T* getInstance() {
        std::unique_ptr<T>& slot = instanceSlot();
        if (!slot) {
            slot = make();
            slot->created();
        }
        return slot.get();
    }
    static void destroyInstance() { instanceSlot().reset(); }
    // Whether the instance stands, without making it.
    static bool exists() { return instanceSlot() != nullptr; }
    // How every later instance is made; an empty maker goes back to T().
    static void installMaker(Maker maker) { makerSlot() = std::move(maker); }

protected:
    Singleton() = default;
    // Runs once the instance is reachable; T hides it with a set-up of its own.
    void created() {}

private:
    static std::unique_ptr<T> make() {
        if (const Maker& maker = makerSlot()) return maker();
        if constexpr (requires { new T(); }) {
            return std::unique_ptr<T>(new T());
        } else {
            std::fputs("pelmora: a controller was asked for before the launch installed how it is made\n", stderr);
            std::abort();
        }
    }
    static std::unique_ptr<T>& instanceSlot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
    static Maker& makerSlot() {
        static Maker maker;
        return maker;
    }
};

} // namespace pel
