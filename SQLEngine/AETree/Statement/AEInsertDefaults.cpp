#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEInsertDefaults::AEInsertDefaults(AutoPtr<AETable> in_table) : AEUnaryExprT(std::move(in_table))
    {
    }

    AEInsertDefaults::AEInsertDefaults(const AEInsertDefaults& in_other) : AEUnaryExprT(in_other)
    {
    }

    AEInsertDefaults::~AEInsertDefaults()
    {
    }

    void AEInsertDefaults::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitInsertDefaults(this);
    }

    AEInsertDefaults* AEInsertDefaults::Clone() const
    {
        return new AEInsertDefaults(*this);
    }

    AENodeType AEInsertDefaults::GetNodeType() const
    {
        return AE_NT_STMT_INSERTDEFAULTS;
    }

    vireo_wstring AEInsertDefaults::GetLogString() const
    {
        return vireo_wstring(L"AEInsertDefaults");
    }

    AEInsertDefaults* AEInsertDefaults::GetAsInsertDefaults()
    {
        return this;
    }

    const AEInsertDefaults* AEInsertDefaults::GetAsInsertDefaults() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AEInsertDefaults::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::INSERT;
    }
}
}
