/*
 * Holds the literal rows of an insert together with the columns they are meant for. The rows are
 * the node's children, while column count and columns describe the targets. Construction checks
 * each row against the number of target columns, so later code can pair values with columns by
 * position.
 */
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"

#include "RUR/RURColumnsView.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"

using namespace Vireo::Support;

namespace
{
    const char* const INSERTION_TABLE_FILE = "AETree/Relational/AEInsertionTable";

    // Lists each position in order: a count of 3 gives 0, 1, 2, and a count of 0 gives an empty
    // list.
    std::vector<vireo_uint16> AllColumns(vireo_uint16 in_count)
    {
        std::vector<vireo_uint16> positions(in_count);
        for (vireo_uint16 i = 0; i < in_count; ++i)
        {
            positions[i] = i;
        }
        return positions;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEInsertionTable::AEInsertionTable(AutoPtr<RUR::IColumns> in_targetColumns, AutoVector<AEValueList>& in_rows) :
        m_targetColumns(std::move(in_targetColumns))
    {
        // Takes the rows out of the caller's vector and leaves it empty. From here they belong to
        // this node, even if a check below throws.
        m_rows.swap(in_rows);
        const vireo_uint16 columnCount = m_targetColumns->GetColumnCount();
        for (AEValueList* row : m_rows)
        {
            // Compared whole, before any narrowing.
            const vireo_uint32 valueCount = row->GetChildCount();
            // Cut to 16 bits, a row of 65539 values would look like 3 and wrongly match three
            // columns.
            if (columnCount != valueCount)
            {
                std::vector<vireo_wstring> params;
                // The expected count goes first and the row's count second, the order in which the
                // error receives them.
                params.push_back(NumberConverter::ConvertUInt16ToWString(columnCount));
                params.push_back(NumberConverter::ConvertUInt32ToWString(valueCount));
                SETHROW(SESqlErrorException(SE_ERR_INVALID_NUM_INSERT_VALUES, params));
            }
            row->SetParent(this);
        }
    }

    // Rows are cloned and get this node as parent. The target columns become a view that lists
    // every position of the source's columns, in the same order.
    AEInsertionTable::AEInsertionTable(const AEInsertionTable& in_other) :
        AERelationalExpr(in_other),
        m_targetColumns(new RUR::RURColumnsView(AllColumns(in_other.m_targetColumns->GetColumnCount()),
                                                *in_other.m_targetColumns))
    {
        m_rows.reserve(in_other.m_rows.size());
        for (const AEValueList* row : in_other.m_rows)
        {
            AutoPtr<AEValueList> copy(row->Clone());
            copy->SetParent(this);
            // The copy is released from its AutoPtr only after the vector holds it. If cloning or
            // linking throws earlier, the AutoPtr still frees it.
            m_rows.push_back(copy.Get());
            copy.Relinquish();
        }
    }

    AEInsertionTable::~AEInsertionTable()
    {
    }

    void AEInsertionTable::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitInsertionTable(this);
    }

    AEInsertionTable* AEInsertionTable::Clone() const
    {
        return new AEInsertionTable(*this);
    }

    AENodeType AEInsertionTable::GetNodeType() const
    {
        return AE_NT_RX_INSERTIONTABLE;
    }

    vireo_wstring AEInsertionTable::GetLogString() const
    {
        return vireo_wstring(L"AEInsertionTable");
    }

    // Only rows count as children; the target columns are reached through GetColumn.
    vireo_uint32 AEInsertionTable::GetChildCount() const
    {
        return static_cast<vireo_uint32>(m_rows.size());
    }

    AENode* AEInsertionTable::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEInsertionTable*>(this)->GetChild(in_index));
    }

    const AENode* AEInsertionTable::GetChild(vireo_uint32 in_index) const
    {
        // Compares against the row count, so a node without rows rejects every index.
        if (in_index >= m_rows.size())
        {
            SE_THROW_INVALID_ARG(INSERTION_TABLE_FILE);
        }
        return m_rows[in_index];
    }

    // Appends all the rows in order and keeps what the caller's vector already holds.
    void AEInsertionTable::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.insert(out_dependencies.end(), m_rows.begin(), m_rows.end());
    }

    vireo_uint16 AEInsertionTable::GetColumnCount() const
    {
        return m_targetColumns->GetColumnCount();
    }

    // Gives the target column at that position, not a value from one of the rows.
    RUR::IColumn* AEInsertionTable::GetColumn(vireo_uint16 in_index)
    {
        if (in_index >= GetColumnCount())
        {
            SE_THROW_INVALID_ARG(INSERTION_TABLE_FILE);
        }
        return m_targetColumns->GetColumn(in_index);
    }

    AEInsertionTable* AEInsertionTable::GetAsInsertionTable()
    {
        return this;
    }

    const AEInsertionTable* AEInsertionTable::GetAsInsertionTable() const
    {
        return this;
    }

    // Does nothing: the rows are already held here in full, and the request is not recorded.
    void AEInsertionTable::SetDataNeeded(vireo_uint16, bool)
    {
    }
}
}
