#pragma once
// The dialog layouts compiled into the program. Each folder's layouts are one
// set, put into wx's resource store by the function the build made for it
// (LoadDialogsXrc, LoadOptionsXrc, ...); a window asks for its set before it
// loads its layout.

class XrcResources {
public:
    using LoadFunction = void (*)();

    // Loads the set the first time it is asked for, and wx's layout handlers
    // before the first set. User-interface thread only.
    static void Require(LoadFunction set);
};
