#ifndef VIREO_RUR_RURRESULTSETCOLUMNS_H
#define VIREO_RUR_RURRESULTSETCOLUMNS_H

#include <string>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // The columns of a result set, owned or not. Names are looked up code
    // unit by code unit (case and trailing blanks count) and the first match
    // wins; a bad name or number is a BadColumnException.
    class RURResultSetColumns : public IColumns
    {
    public:
        explicit RURResultSetColumns(bool in_ownsColumns);

        // Deletes the columns when it owns them.
        ~RURResultSetColumns() override;

        IColumn* GetColumn(vireo_uint16 in_column) const override;
        vireo_uint16 GetColumnCount() const override;
        void LogColumns(Support::ILogger* in_log) const override;

        // The narrow forms read the name in the application's encoding.
        virtual IColumn* GetColumn(const std::string& in_name) const;
        virtual IColumn* GetColumn(const Support::vireo_wstring& in_name) const;
        virtual vireo_uint16 GetColumnIndex(const std::string& in_name) const;
        virtual vireo_uint16 GetColumnIndex(const Support::vireo_wstring& in_name) const;

        // Appends the column. Should the append run out of memory, the
        // column is destroyed first.
        void AddColumn(IColumn* in_newColumn);

        // For owning lists only: appends and empties the holder.
        void AddColumn(Support::AutoPtr<IColumn> in_newColumn);

        // Before the column at in_position, or at the end when there is
        // none; the column is destroyed when the insertion fails.
        void InsertColumn(IColumn* in_newColumn, vireo_uint16 in_position);

        // Takes the column out of the list; the caller owns it from then on,
        // whatever the list's ownership.
        IColumn* RemoveColumn(const Support::vireo_wstring& in_name);
        IColumn* RemoveColumn(const std::string& in_name);
        IColumn* RemoveColumn(vireo_uint16 in_column);

        void RemoveAllColumns();

    private:
        RURResultSetColumns(const RURResultSetColumns&) = delete;
        RURResultSetColumns& operator=(const RURResultSetColumns&) = delete;

        // Room reserved at construction.
        static const std::size_t INITIAL_CAPACITY = 10;

        IColumn* TakeOut(vireo_uint16 in_column);

        std::vector<IColumn*> m_columns;
        bool m_ownsColumns;
    };
}
}

#endif
