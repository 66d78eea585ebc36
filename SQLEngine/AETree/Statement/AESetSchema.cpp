/*
 * Marks a SET SCHEMA statement in the tree: it answers GetAsSetSchema in place of the throwing
 * base version and takes its validation from AESetStatement.
 */
#include "SQLEngine/AETree/Statement/AESetSchema.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AESetSchema::AESetSchema()
    {
    }

    AESetSchema::~AESetSchema()
    {
    }

    // The visitor is ignored, so visiting this node has no effect.
    void AESetSchema::AcceptVisitor(AENodeVisitor&)
    {
    }

    AENodeType AESetSchema::GetNodeType() const
    {
        return AE_NT_STMT_SETSCHEMA;
    }

    vireo_wstring AESetSchema::GetLogString() const
    {
        return vireo_wstring(L"AESetSchema");
    }

    void AESetSchema::Validate()
    {
        AESetStatement::Validate();
    }

    AESetSchema* AESetSchema::GetAsSetSchema()
    {
        return this;
    }

    const AESetSchema* AESetSchema::GetAsSetSchema() const
    {
        return this;
    }
}
}
