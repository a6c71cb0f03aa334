// The program's entry: the wx application runs the programme guide.

#include "shell/frame/CKdWxApp.h"

wxIMPLEMENT_APP(CKdWxApp);
