#pragma once
// An interface whose implementation is installed from above at start-up: get() answers with the
// installed one, or with a default instance of the interface itself while none is installed (tools
// and tests run on the defaults). Used as a base: class Host : public pel::Installable<Host>.

namespace pel {

template <class T> class Installable {
public:
    static T& get() {
        static T fallback;
        return slot() ? *slot() : fallback;
    }
    // Installs `host` (not owned); null goes back to the default.
    static void install(T* host) { slot() = host; }
    // Goes back to the default when `host` is the one installed.
    static void uninstall(T* host) {
        if (slot() == host) slot() = nullptr;
    }

private:
    static T*& slot() {
        static T* installed = nullptr;
        return installed;
    }
};

} // namespace pel
