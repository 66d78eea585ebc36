#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"

#include <sqlext.h>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AECountStarAggrFunction::AECountStarAggrFunction()
    {
        m_typeMetadata.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            SQL_BIGINT, false, ZUZ_BUFFER_OWNED));
    }

    AECountStarAggrFunction::AECountStarAggrFunction(const AECountStarAggrFunction& in_other) :
        AETerminalExprT(in_other)
    {
    }

    AECountStarAggrFunction::~AECountStarAggrFunction()
    {
    }

    void AECountStarAggrFunction::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCountStarAggrFunction(this);
    }

    AECountStarAggrFunction* AECountStarAggrFunction::Clone() const
    {
        return new AECountStarAggrFunction(*this);
    }

    AENodeType AECountStarAggrFunction::GetNodeType() const
    {
        return AE_NT_VX_COUNTSTAR;
    }

    vireo_wstring AECountStarAggrFunction::GetLogString() const
    {
        return vireo_wstring(L"AECountStarAggrFunction");
    }

    SqlTypeMetadata* AECountStarAggrFunction::GetMetadata() const
    {
        return m_typeMetadata.Get();
    }

    AECountStarAggrFunction* AECountStarAggrFunction::GetAsCountStarAggrFunction()
    {
        return this;
    }

    const AECountStarAggrFunction* AECountStarAggrFunction::GetAsCountStarAggrFunction() const
    {
        return this;
    }
}
}
