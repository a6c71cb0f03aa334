// GTK, GLib, D-Bus, fontconfig and the web view's WebKit and JavaScript
// engine keep caches and singletons for the life of the process, which
// LeakSanitizer reports at exit. Only those third-party
// libraries are suppressed; a leak through our own code still fails.

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libwebkit2gtk-4.0.so\n"
           "leak:libjavascriptcoregtk-4.0.so\n";
}
