#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HASHROWVIEW_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HASHROWVIEW_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IRowView.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}
namespace SQLEngine
{
    // The key columns of another row view, in key order, as the columns a
    // row hasher reads; the info value passes through to the wrapped row.
    // Neither the wrapped view nor the key-column vector is owned: the caller
    // keeps both alive.
    class HashRowView : public IRowView
    {
    public:
        HashRowView(IRowView* in_rowView, const std::vector<vireo_uint16>& in_keyColumns);

        ~HashRowView() override;

        // Column k is the wrapped view's column m_keyColumns[k].
        const void* GetColumn(vireo_uint32& out_length, vireo_uint16 in_column) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        vireo_uint64 ReadInfoColumn() override;

        void UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length) override;

        void UpdateInfoColumn(vireo_uint64 in_value) override;

        void SetIsInfoStale(bool in_isStale) override;

        bool GetIsInfoStale() const override;

        vireo_uint64 GetHashValue();

        void SetHashValue(vireo_uint64 in_value);

        // 0 to n-1: every column of the view is hashed.
        const std::vector<vireo_uint16>& GetHashColumns() const
        {
            return m_hashColumns;
        }

        void SetRowView(IRowView* in_rowView)
        {
            m_rowView = in_rowView;
        }

        IRowView* GetWrapped() const
        {
            return m_rowView;
        }

        // The info column's type: unsigned SQL_BIGINT, created once per
        // process and never freed.
        static const Support::SqlTypeMetadata* GetMetadata();

    private:
        IRowView* m_rowView;
        const std::vector<vireo_uint16>& m_keyColumns;
        std::vector<vireo_uint16> m_hashColumns;

        static Support::AutoPtr<Support::SqlTypeMetadata> s_hashTypeMetadata;
    };
}
}

#endif
