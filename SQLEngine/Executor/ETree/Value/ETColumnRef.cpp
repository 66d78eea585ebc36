#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETColumnRef::ETColumnRef(ETRelationalExpr& in_relation, vireo_uint16 in_column, bool in_isOuterReference) :
        m_relation(in_relation), m_column(in_column), m_isOuterReference(in_isOuterReference)
    {
    }

    ETColumnRef::~ETColumnRef()
    {
    }

    void ETColumnRef::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitColumnRef(this);
    }

    ETNodeType ETColumnRef::GetNodeType() const
    {
        return ET_NT_COLUMN_REF;
    }

    Support::vireo_wstring ETColumnRef::GetLogString() const
    {
        return m_relation.GetLogString() + Support::vireo_wstring(L" - column #") +
               Support::NumberConverter::ConvertUInt16ToWString(m_column);
    }

    void ETColumnRef::Open()
    {
    }

    void ETColumnRef::Close()
    {
    }

    bool ETColumnRef::IsOpen() const
    {
        return true;
    }

    bool ETColumnRef::MarkCell()
    {
        return m_relation.MarkCell(m_column);
    }

    bool ETColumnRef::RetrieveData(Support::DataRequest& io_request)
    {
        return m_relation.RetrieveData(m_column, io_request);
    }

    ETColumnRef* ETColumnRef::GetAsColumnRef()
    {
        return this;
    }

    const ETColumnRef* ETColumnRef::GetAsColumnRef() const
    {
        return this;
    }
}
}
