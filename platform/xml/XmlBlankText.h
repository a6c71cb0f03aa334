#pragma once
// Text nodes of white space only, as the program's processor drops them:
// everywhere but below an element with xml:space="preserve". Documents
// drop them as they load; readers of a streamed file drop them from each
// element they expand.

struct _xmlNode;

namespace kd::xml {

// Whether white space is kept inside the element, given what its parent
// decided.
bool PreservesSpace(const struct _xmlNode* element, bool inherited);

// Frees the white-space text nodes below the element; `inherited` is what
// its parent decided.
void DropBlankText(struct _xmlNode* element, bool inherited);

} // namespace kd::xml
