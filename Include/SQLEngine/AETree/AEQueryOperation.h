#ifndef VIREO_SQLENGINE_AEQUERYOPERATION_H
#define VIREO_SQLENGINE_AEQUERYOPERATION_H

#include <vector>

#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
    class IColumns;
    class RURResultSetColumns;
}

namespace SQLEngine
{
    class AESort;
    class AETopNSort;

    // The base of every node that produces rows with columns.
    class AEQueryOperation : public AENode
    {
    public:
        bool IsQueryOperation() const override;
        AEQueryOperation* GetAsQueryOperation() override;
        const AEQueryOperation* GetAsQueryOperation() const override;

        virtual vireo_uint16 GetColumnCount() const = 0;

        // Column in_index seen as a RUR column; not owned.
        virtual RUR::IColumn* GetColumn(vireo_uint16 in_index) = 0;

        virtual AESort* GetAsSort();
        virtual const AESort* GetAsSort() const;
        virtual AETopNSort* GetAsTopNSort();
        virtual const AETopNSort* GetAsTopNSort() const;

        // A list that owns one holder per column, in column order. The
        // holders point into this tree: re-point them with
        // UpdateResultSetColumns before the tree dies.
        Support::AutoPtr<RUR::RURResultSetColumns> CreateResultSetColumns();

        // The same with one holder per entry of in_indexes, in their order.
        Support::AutoPtr<RUR::RURResultSetColumns> CreateResultSetColumns(
            const std::vector<vireo_uint16>& in_indexes);

        // Points holder i of a list made by CreateResultSetColumns() at this
        // operation's column i.
        void UpdateResultSetColumns(RUR::IColumns* in_columns);

        // Whether a column bears in_name, compared whole; io_index gets its
        // number. Every column is looked at: a second match raises SQL error
        // 75 (io_index may then hold the second). An empty name raises
        // SEInvalidArgumentException.
        bool FindColumn(const Support::vireo_wstring& in_name, vireo_uint16& io_index,
                        bool in_caseSensitive);

    protected:
        AEQueryOperation();
        AEQueryOperation(const AEQueryOperation& in_other);
    };
}
}

#endif
