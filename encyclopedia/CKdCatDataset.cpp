/*
 * Loads a dataset entry: the key first, then its list.
 */
#include "encyclopedia/CKdCatDataset.h"

void CKdCatDataset::Load(CKdStore& store)
{
    store.ReadDWord(key_);
    list_.Load(store);
}
