#pragma once
// The game's long-lived controllers: one instance each, made on first use and reached through
// getInstance(); destroyInstance() ends it (tests, the end of the game) and the next use starts
// afresh. Used as a base, class Game : public pel::Singleton<Game>, with Game's constructor
// private or protected and the base its friend. The instance is already reachable while its
// set-up after construction (T::created) runs, so that set-up may reach the instance itself.

#include <memory>

namespace pel {

template <class T> class Singleton {
public:
    static T* getInstance() {
        std::unique_ptr<T>& slot = instanceSlot();
        if (!slot) {
            slot.reset(new T());
            slot->created();
        }
        return slot.get();
    }
    static void destroyInstance() { instanceSlot().reset(); }

protected:
    Singleton() = default;
    // Runs once the instance is reachable; T hides it with a set-up of its own.
    void created() {}

private:
    static std::unique_ptr<T>& instanceSlot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

} // namespace pel
