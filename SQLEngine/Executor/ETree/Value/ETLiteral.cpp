/*
 * Base of the literal nodes: a leaf whose value is fixed, so it has no resources to acquire or
 * release. Open and Close therefore do nothing, and the node reports itself open at all times,
 * even after Close.
 */
#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETLiteral::ETLiteral()
    {
    }

    ETLiteral::~ETLiteral()
    {
    }

    void ETLiteral::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitLiteral(this);
    }

    ETNodeType ETLiteral::GetNodeType() const
    {
        return ET_NT_LITERAL;
    }

    vireo_uint32 ETLiteral::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETLiteral::GetChild(vireo_uint32)
    {
        // With a child count of 0 there is no valid index, so every call throws.
        SE_THROW_INVALID_ARG("Executor/ETree/Value/ETLiteral");
    }

    void ETLiteral::Close()
    {
    }

    bool ETLiteral::IsOpen() const
    {
        return true;
    }

    void ETLiteral::Open()
    {
    }
}
}
