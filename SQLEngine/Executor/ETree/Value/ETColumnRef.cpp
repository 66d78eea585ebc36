/*
 * Reads one column of a relational expression as a value. The node stores just the relation and a
 * column number, and hands cell marking and retrieval to that relation, so the value is whatever
 * the relation currently delivers for the column. It has no children and no state to open or
 * close. The relation is held by plain pointer and called on each retrieval, so it has to stay
 * alive as long as the node is used.
 */
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"

#include "RUR/IColumn.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const COLUMN_REF_FILE = "Executor/ETree/Value/ETColumnRef";

        // A name part followed by its separator, or nothing when it is empty.
        void AppendQualifier(const vireo_wstring& in_part, vireo_wstring& io_description)
        {
            if (0 != in_part.GetLength())
            {
                io_description += in_part;
                io_description += vireo_wstring(L".");
            }
        }
    }

    ETColumnRef::ETColumnRef(ETRelationalExpr* in_relationalExpr, vireo_uint16 in_columnNum, bool in_isOuterRef) :
        m_relationalExpr(in_relationalExpr), m_columnNum(in_columnNum), m_isOuterRef(in_isOuterRef)
    {
        // Refused at construction, because the other methods dereference the relation without a
        // check.
        if (nullptr == m_relationalExpr)
        {
            SE_THROW_INVALID_ARG(COLUMN_REF_FILE);
        }
    }

    // Delegates to the pointer form, whose null test cannot fail for a reference.
    ETColumnRef::ETColumnRef(ETRelationalExpr& in_relationalExpr, vireo_uint16 in_columnNum, bool in_isOuterRef) :
        ETColumnRef(&in_relationalExpr, in_columnNum, in_isOuterRef)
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

    ETNode* ETColumnRef::GetChild(vireo_uint32)
    {
        // A column reference is a leaf in the tree: the relation it reads from is not its child,
        // so each index is refused.
        SE_THROW_INVALID_OPR("GetChild", COLUMN_REF_FILE);
    }

    vireo_wstring ETColumnRef::GetLogString() const
    {
        RUR::IColumn* column = m_relationalExpr->GetColumn(m_columnNum);
        VIREO_ASSERT(column);
        vireo_wstring description;
        // An unnamed column is described by its relation and number, ending for instance in " -
        // column #2", as there is no name to qualify.
        if (column->IsUnnamed())
        {
            description = m_relationalExpr->GetLogString();
            description += vireo_wstring(L" - column #");
            description += NumberConverter::ConvertUInt16ToWString(m_columnNum);
        }
        else
        {
            // One string is reused for the name parts in turn. Empty parts are left out with their
            // dot: no catalog, schema S, table T and column C give "ETColumnRef: S.T.C".
            vireo_wstring part;
            column->GetCatalogName(part);
            AppendQualifier(part, description);
            column->GetSchemaName(part);
            AppendQualifier(part, description);
            column->GetTableName(part);
            AppendQualifier(part, description);
            column->GetName(part);
            description += part;
        }
        return vireo_wstring(L"ETColumnRef: ") + description;
    }

    // Nothing to do here: opening and closing the relation is not the business of a reference to
    // it, and IsOpen accordingly reports true at all times.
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
        return m_relationalExpr->MarkCell(m_columnNum);
    }

    bool ETColumnRef::RetrieveData(DataRequest& io_request)
    {
        return m_relationalExpr->RetrieveData(m_columnNum, io_request);
    }

    ETColumnRef* ETColumnRef::GetAsColumnRef()
    {
        return this;
    }

    const ETColumnRef* ETColumnRef::GetAsColumnRef() const
    {
        return this;
    }

    // Points the reference at another relation while keeping the column number, so that number
    // must mean the intended column there as well. Null is refused as in the constructor, which
    // keeps the pointer usable without checks.
    void ETColumnRef::SetRelationalExpr(ETRelationalExpr* in_relationalExpr)
    {
        if (nullptr == in_relationalExpr)
        {
            SE_THROW_INVALID_ARG(COLUMN_REF_FILE);
        }
        m_relationalExpr = in_relationalExpr;
    }
}
}
