#include "SQLEngine/AETree/Relational/AETableConstructor.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    const char* const TABLE_CONSTRUCTOR_FILE = "AETree/Relational/AETableConstructor";
}

namespace Vireo
{
namespace SQLEngine
{
    AETableConstructor::AETableConstructor(AutoPtr<AEValueList> in_row) : AEUnaryExprT(std::move(in_row))
    {
    }

    AETableConstructor::AETableConstructor(const AETableConstructor& in_other) : AEUnaryExprT(in_other)
    {
    }

    AETableConstructor::~AETableConstructor()
    {
    }

    void AETableConstructor::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitTableConstructor(this);
    }

    AETableConstructor* AETableConstructor::Clone() const
    {
        return new AETableConstructor(*this);
    }

    AENodeType AETableConstructor::GetNodeType() const
    {
        return AE_NT_RX_TABLECONSTRUCTOR;
    }

    vireo_wstring AETableConstructor::GetLogString() const
    {
        return vireo_wstring(L"AETableConstructor");
    }

    void AETableConstructor::Validate()
    {
        GetOperand()->Validate();
    }

    vireo_uint16 AETableConstructor::GetColumnCount() const
    {
        return VIREO_NUMBER_CAST(vireo_uint16, GetOperand()->GetChildCount());
    }

    RUR::IColumn* AETableConstructor::GetColumn(vireo_uint16 in_index)
    {
        if (in_index >= GetColumnCount())
        {
            SE_THROW_INVALID_ARG(TABLE_CONSTRUCTOR_FILE);
        }
        return GetOperand()->GetChild(in_index)->GetAsValueExpr();
    }

    AETableConstructor* AETableConstructor::GetAsTableConstructor()
    {
        return this;
    }

    const AETableConstructor* AETableConstructor::GetAsTableConstructor() const
    {
        return this;
    }

    void AETableConstructor::SetDataNeeded(vireo_uint16, bool)
    {
    }
}
}
