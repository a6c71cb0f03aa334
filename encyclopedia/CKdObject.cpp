/*
 * The default load reads nothing and leaves the store's cursor unmoved.
 */
#include "encyclopedia/CKdObject.h"

void CKdObject::Load(CKdStore&) {}
