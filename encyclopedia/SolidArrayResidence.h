#pragma once
// The one solid array of the process whose objects are in memory. Switching
// the resident array and unloading it happen under one lock, so a solid array
// used from any thread never sees another one unload it half-way.

#include <mutex>

class SolidArrayResidence {
public:
    class Member {
    public:
        virtual ~Member() = default;

    protected:
        friend class SolidArrayResidence;
        // Drops the loaded objects; called with the lock held.
        virtual void DropObjects() = 0;
    };

    static std::mutex& Lock();
    // Called with the lock held.
    static Member* Resident() { return resident_; }
    // Unloads the resident array unless it is the given one, which becomes
    // resident. Called with the lock held.
    static void MakeResident(Member& member);
    // Forgets the member if it is resident. Called with the lock held.
    static void Leave(Member& member);

private:
    static Member* resident_;
};
