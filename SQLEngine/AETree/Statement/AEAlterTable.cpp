#include "SQLEngine/AETree/Statement/AEAlterTable.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEAlterTable::AEAlterTable()
    {
    }

    AEAlterTable::~AEAlterTable()
    {
    }

    void AEAlterTable::AcceptVisitor(AENodeVisitor&)
    {
    }

    AENodeType AEAlterTable::GetNodeType() const
    {
        return AE_NT_STMT_ALTERTABLE;
    }

    vireo_wstring AEAlterTable::GetLogString() const
    {
        return vireo_wstring(L"AEAlterTable");
    }

    void AEAlterTable::Validate()
    {
        AERowCountStatement::Validate();
    }

    AEAlterTable* AEAlterTable::GetAsAlterTable()
    {
        return this;
    }

    const AEAlterTable* AEAlterTable::GetAsAlterTable() const
    {
        return this;
    }
}
}
