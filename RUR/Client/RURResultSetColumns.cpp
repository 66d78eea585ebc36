/*
 * Keeps an ordered list of column pointers, reached by zero-based position or by name. Name
 * lookups first turn the name into an index, with narrow strings converted to vireo_wstring, so
 * all matching happens in one loop. m_ownsColumns, set at construction, decides whether columns
 * still in the list are deleted when it is emptied or destroyed. A removed column is handed back
 * to the caller and is no longer the list's to delete.
 */
#include "RUR/RURResultSetColumns.h"

#include <new>

#include "ColumnErrors.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    RURResultSetColumns::RURResultSetColumns(bool in_ownsColumns) : m_ownsColumns(in_ownsColumns)
    {
        m_columns.reserve(INITIAL_CAPACITY);
    }

    RURResultSetColumns::~RURResultSetColumns()
    {
        RemoveAllColumns();
    }

    IColumn* RURResultSetColumns::GetColumn(vireo_uint16 in_column) const
    {
        if (in_column >= m_columns.size())
        {
            ColumnErrors::ThrowInvalidColumnNum(in_column);
        }
        return m_columns[in_column];
    }

    vireo_uint16 RURResultSetColumns::GetColumnCount() const
    {
        return static_cast<vireo_uint16>(m_columns.size());
    }

    void RURResultSetColumns::LogColumns(Support::ILogger* in_log) const
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_log, "Vireo::RUR", "RURResultSetColumns", "LogColumns");
        VIREO_ASSERT(in_log);
        for (const IColumn* column : m_columns)
        {
            column->LogColumn(in_log);
        }
    }

    IColumn* RURResultSetColumns::GetColumn(const std::string& in_name) const
    {
        return GetColumn(Support::vireo_wstring(in_name));
    }

    IColumn* RURResultSetColumns::GetColumn(const Support::vireo_wstring& in_name) const
    {
        // No range check is needed, because GetColumnIndex returns only the index of an existing
        // column and an unknown name ends in ThrowInvalidColumnName.
        return m_columns[GetColumnIndex(in_name)];
    }

    vireo_uint16 RURResultSetColumns::GetColumnIndex(const std::string& in_name) const
    {
        return GetColumnIndex(Support::vireo_wstring(in_name));
    }

    // Scans in list order, so with duplicate names the lowest index wins: for A, B, B a search for
    // B gives 1.
    vireo_uint16 RURResultSetColumns::GetColumnIndex(const Support::vireo_wstring& in_name) const
    {
        Support::vireo_wstring name;
        for (std::size_t i = 0; i < m_columns.size(); ++i)
        {
            m_columns[i]->GetName(name);
            if (name == in_name)
            {
                return static_cast<vireo_uint16>(i);
            }
        }
        ColumnErrors::ThrowInvalidColumnName(in_name);
    }

    void RURResultSetColumns::AddColumn(IColumn* in_newColumn)
    {
        VIREO_ASSERT(in_newColumn);
        try
        {
            m_columns.push_back(in_newColumn);
        }
        catch (const std::bad_alloc&)
        {
            delete in_newColumn;
            throw;
        }
    }

    void RURResultSetColumns::AddColumn(Support::AutoPtr<IColumn> in_newColumn)
    {
        VIREO_ASSERT(in_newColumn.Get());
        VIREO_ASSERT(m_ownsColumns);
        m_columns.push_back(in_newColumn.Get());
        // Ownership is given up only after push_back has succeeded; if it throws, in_newColumn
        // still holds the column.
        in_newColumn.Relinquish();
    }

    void RURResultSetColumns::InsertColumn(IColumn* in_newColumn, vireo_uint16 in_position)
    {
        try
        {
            // A position at or past the end appends: with three columns, 1 shifts the second and
            // third back, while 3 or 9 adds at the end.
            if (in_position < m_columns.size())
            {
                m_columns.insert(m_columns.begin() + in_position, in_newColumn);
            }
            else
            {
                m_columns.push_back(in_newColumn);
            }
        }
        catch (const std::bad_alloc&)
        {
            delete in_newColumn;
            throw;
        }
    }

    IColumn* RURResultSetColumns::RemoveColumn(const Support::vireo_wstring& in_name)
    {
        return TakeOut(GetColumnIndex(in_name));
    }

    IColumn* RURResultSetColumns::RemoveColumn(const std::string& in_name)
    {
        return TakeOut(GetColumnIndex(in_name));
    }

    IColumn* RURResultSetColumns::RemoveColumn(vireo_uint16 in_column)
    {
        if (in_column >= m_columns.size())
        {
            ColumnErrors::ThrowInvalidColumnNum(in_column);
        }
        return TakeOut(in_column);
    }

    void RURResultSetColumns::RemoveAllColumns()
    {
        std::vector<IColumn*> columns;
        // Emptying the member first means m_columns does not hold pointers to deleted columns, and
        // a second call finds nothing to delete.
        columns.swap(m_columns);
        if (m_ownsColumns)
        {
            for (IColumn* column : columns)
            {
                delete column;
            }
        }
    }

    // Expects an index in range, which the callers check or get from GetColumnIndex. Later columns
    // move down by one, so indexes obtained earlier may no longer match.
    IColumn* RURResultSetColumns::TakeOut(vireo_uint16 in_column)
    {
        IColumn* column = m_columns[in_column];
        m_columns.erase(m_columns.begin() + in_column);
        return column;
    }
}
}
