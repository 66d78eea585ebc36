/*
 * Presents the key columns of another row view as a row of their own, with the hash value of the
 * key kept in that row's info column. Column numbers given to it are positions within the key and
 * are mapped to the wrapped view's columns before the call goes on. The hash methods and the info
 * column methods share one storage place, so a write through either replaces what the other wrote.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashRowView.h"

#include <sqlext.h>

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AutoPtr<SqlTypeMetadata> HashRowView::s_hashTypeMetadata;

    namespace
    {
        // Function-local, so that no static initialisation order can hand
        // out the lock before it is built.
        const CriticalSection& HashTypeLock()
        {
            static CriticalSection s_lock;
            return s_lock;
        }
    }

    HashRowView::HashRowView(IRowView* in_rowView, const std::vector<vireo_uint16>& in_keyColumns) :
        m_rowView(in_rowView),
        m_keyColumns(in_keyColumns)
    {
        m_hashColumns.reserve(in_keyColumns.size());
        for (size_t i = 0; i < in_keyColumns.size(); ++i)
        {
            // Within this view the keys are numbered from 0, so the hash columns are simply 0, 1,
            // 2 and so on.
            m_hashColumns.push_back(static_cast<vireo_uint16>(i));
        }
    }

    HashRowView::~HashRowView()
    {
    }

    const void* HashRowView::GetColumn(vireo_uint32& out_length, vireo_uint16 in_column)
    {
        VIREO_ASSERT(m_rowView);
        // With key columns { 4, 2 }, column 0 reads column 4 of the wrapped row and column 1 reads
        // column 2. in_column must be below the number of keys.
        return m_rowView->GetColumn(out_length, m_keyColumns[in_column]);
    }

    RUR::IColumn* HashRowView::GetColumn(vireo_uint16 in_column)
    {
        VIREO_ASSERT(m_rowView);
        return m_rowView->GetColumn(m_keyColumns[in_column]);
    }

    vireo_uint64 HashRowView::ReadInfoColumn()
    {
        return m_rowView->ReadInfoColumn();
    }

    void HashRowView::UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length)
    {
        m_rowView->UpdateInfoColumn(in_bytes, in_length);
    }

    void HashRowView::UpdateInfoColumn(vireo_uint64 in_value)
    {
        m_rowView->UpdateInfoColumn(in_value);
    }

    void HashRowView::SetIsInfoStale(bool in_isStale)
    {
        m_rowView->SetIsInfoStale(in_isStale);
    }

    bool HashRowView::GetIsInfoStale() const
    {
        return m_rowView->GetIsInfoStale();
    }

    vireo_uint64 HashRowView::GetHashValue()
    {
        return m_rowView->ReadInfoColumn();
    }

    void HashRowView::SetHashValue(vireo_uint64 in_value)
    {
        m_rowView->UpdateInfoColumn(in_value);
    }

    const SqlTypeMetadata* HashRowView::GetMetadata()
    {
        CriticalSectionLock lock(HashTypeLock());
        // Tested under the lock, so that two threads cannot both build the metadata. The static
        // keeps ownership: callers must not delete what they get.
        if (s_hashTypeMetadata.IsNull())
        {
            s_hashTypeMetadata.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                SQL_BIGINT, true, ZUZ_BUFFER_OWNED));
        }
        VIREO_ASSERT(!s_hashTypeMetadata.IsNull());
        return s_hashTypeMetadata.Get();
    }
}
}
