/*
 * Loads a currency record, which consists of its name alone.
 */
#include "encyclopedia/CKdCatCurrency.h"

#include "encyclopedia/CKdStore.h"

void CKdCatCurrency::Load(CKdStore& store) { store.ReadString(name_); }
