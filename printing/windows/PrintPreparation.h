#pragma once
// The print view's layout on the user-interface thread: measured with the
// real fonts at a fixed printer resolution, so that preview and paper get
// the same lines, with the application busy and the print progress window
// shown while the run's items are collected and laid out.

class CKdPrintView;
class wxDC;

class PrintPreparation {
public:
    // The resolution layouts are measured at, in pixels per inch.
    static constexpr int kMeasuringResolution = 600;

    // Lays the view out unless it is; the progress window only when asked
    // (tests and benchmarks lay out quietly).
    static void LayOut(CKdPrintView& view, bool showProgress);
};
