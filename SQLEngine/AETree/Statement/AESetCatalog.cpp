/*
 * Marks a SET CATALOG statement in the tree: it answers GetAsSetCatalog in place of the throwing
 * base version and takes its validation from AESetStatement.
 */
#include "SQLEngine/AETree/Statement/AESetCatalog.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AESetCatalog::AESetCatalog()
    {
    }

    AESetCatalog::~AESetCatalog()
    {
    }

    // No visitor method is called, so visiting this node has no effect.
    void AESetCatalog::AcceptVisitor(AENodeVisitor&)
    {
    }

    AENodeType AESetCatalog::GetNodeType() const
    {
        return AE_NT_STMT_SETCATALOG;
    }

    vireo_wstring AESetCatalog::GetLogString() const
    {
        return vireo_wstring(L"AESetCatalog");
    }

    void AESetCatalog::Validate()
    {
        AESetStatement::Validate();
    }

    AESetCatalog* AESetCatalog::GetAsSetCatalog()
    {
        return this;
    }

    const AESetCatalog* AESetCatalog::GetAsSetCatalog() const
    {
        return this;
    }
}
}
