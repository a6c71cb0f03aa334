#pragma once
// A control of a dialog layout as the code looks it up: its name in the
// layout (the control's number, "ID_1026", or a stock name, "wxID_OK") and
// the class the code expects. The same constants list a window's lookups in
// its XrcLayout, which the layout test checks against every layout.

#include <stdexcept>
#include <string>

#include <wx/window.h>
#include <wx/xrc/xmlres.h>

struct XrcLookup {
    const char* name;
    const wxClassInfo* type;
};

template <class T>
class XrcControl {
public:
    explicit constexpr XrcControl(const char* name) : name_(name) {}

    const char* GetName() const { return name_; }
    int GetId() const { return wxXmlResource::GetXRCID(name_); }

    // The control inside the window or its children. A control that is
    // missing or of another class is a fault of the layout.
    T& In(const wxWindow& window) const
    {
        T* control = dynamic_cast<T*>(window.FindWindow(GetId()));
        if (control == nullptr)
            throw std::logic_error(std::string("the layout has no control ") + name_ + " of the expected class");
        return *control;
    }

    operator XrcLookup() const { return {name_, wxCLASSINFO(T)}; }

private:
    const char* name_;
};
