#pragma once
// Fails the running test when the toolkit (GTK, GDK or GLib) reports a
// critical or a warning: such a message is a fault of the window the test
// drives (a layout the toolkit cannot honour, a call on a widget in the
// wrong state) even where the window still seems to work. The message is
// printed as well.

namespace kd::test {

// Installs the check for the whole program; later calls do nothing. Called
// before the toolkit starts.
void FailOnToolkitWarnings();

} // namespace kd::test
