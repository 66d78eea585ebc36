/*
 * Marks a REVOKE statement in the tree: it answers GetAsRevoke, which AEStatement refuses, and its
 * validation is that of the row-count base.
 */
#include "SQLEngine/AETree/Statement/AERevoke.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AERevoke::AERevoke()
    {
    }

    AERevoke::~AERevoke()
    {
    }

    // Makes no callback, so a visitor sent here returns without having seen the node.
    void AERevoke::AcceptVisitor(AENodeVisitor&)
    {
    }

    AENodeType AERevoke::GetNodeType() const
    {
        return AE_NT_STMT_REVOKE;
    }

    vireo_wstring AERevoke::GetLogString() const
    {
        return vireo_wstring(L"AERevoke");
    }

    void AERevoke::Validate()
    {
        AERowCountStatement::Validate();
    }

    AERevoke* AERevoke::GetAsRevoke()
    {
        return this;
    }

    const AERevoke* AERevoke::GetAsRevoke() const
    {
        return this;
    }
}
}
