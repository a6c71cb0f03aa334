/*
 * Turns a Section element into a text style: the struct's defaults stand first and are overwritten
 * just where the element holds a usable value.
 */
#include "printing/CKdPrintSection.h"

#include "platform/xml/XmlNode.h"
#include "printing/DescriptionNumbers.h"

CKdPrintSection CKdPrintSection::FromXml(const kd::XmlNode& element)
{
    CKdPrintSection section;
    section.Font = element.Text();
    ReadNumberAttribute(element, "After", section.After);
    ReadNumberAttribute(element, "Before", section.Before);
    ReadNumberAttribute(element, "Left", section.Left);
    ReadNumberAttribute(element, "Right", section.Right);
    // The misspelt word is the one the template files use.
    const std::string breakMode = element.Attribute("Break").value_or("");
    // The words are compared exactly, case included, so "newpage" or a missing Break leaves
    // kContinuous; the same holds for Align below, which then stays kCenter.
    if (breakMode == "Continuos")
        section.BreakMode = kContinuous;
    else if (breakMode == "NewColumn")
        section.BreakMode = kNewColumn;
    else if (breakMode == "NewPage")
        section.BreakMode = kNewPage;
    const std::string align = element.Attribute("Align").value_or("");
    if (align == "Left")
        section.AlignMode = kLeft;
    else if (align == "Center")
        section.AlignMode = kCenter;
    else if (align == "Right")
        section.AlignMode = kRight;
    return section;
}
