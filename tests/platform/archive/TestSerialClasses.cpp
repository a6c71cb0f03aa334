#include "TestSerialClasses.h"

namespace kd::test {

KD_IMPLEMENT_SERIAL(TLeaf, "CTLeaf", 1)
KD_IMPLEMENT_SERIAL_DERIVED(TBigLeaf, TLeaf, "CTBigLeaf", 1)
KD_IMPLEMENT_SERIAL(TNode, "CTNode", 1)
KD_IMPLEMENT_SERIAL(TBox, "CTBox", 1)

void TLeaf::Serialize(Archive& archive)
{
    if (archive.IsStoring())
        archive << value;
    else
        archive >> value;
}

void TBigLeaf::Serialize(Archive& archive)
{
    TLeaf::Serialize(archive);
    if (archive.IsStoring())
        archive << extra;
    else
        archive >> extra;
}

void TNode::Serialize(Archive& archive)
{
    if (archive.IsStoring())
        archive << id << link;
    else
        archive >> id >> link;
    archive.SerializeOwned(leaves);
}

void TBox::Serialize(Archive& archive)
{
    archive.SerializeOwned(items);
    archive.SerializeRefs(refs);
}

const SerialRegistry& TestRegistry()
{
    static const SerialRegistry registry = [] {
        SerialRegistry r;
        r.Add<TLeaf>();
        r.Add<TBigLeaf>();
        r.Add<TNode>();
        r.Add<TBox>();
        return r;
    }();
    return registry;
}

} // namespace kd::test
