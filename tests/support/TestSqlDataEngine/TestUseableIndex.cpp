#include "support/TestSqlDataEngine/TestUseableIndex.h"

#include <cstring>

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestUseableIndexMetadata::TestUseableIndexMetadata(const std::string& in_name,
                                                       AutoVector<SQLEngine::RURExtIndexColumn>& in_columns,
                                                       const std::vector<vireo_uint16>& in_tableColumns) :
        m_conditionKinds(in_columns.size(), 0u), m_name(vireo_wstring::CreateFromUTF8(in_name))
    {
        VIREO_ASSERT(in_columns.size() == in_tableColumns.size());
        m_columns.swap(in_columns);
        for (size_t i = 0; i < in_tableColumns.size(); ++i)
        {
            m_included.insert(in_tableColumns[i]);
            m_columnMap[in_tableColumns[i]] = static_cast<vireo_uint16>(i);
        }
    }

    TestUseableIndexMetadata::~TestUseableIndexMetadata()
    {
    }

    const AutoVector<SQLEngine::RURExtIndexColumn>& TestUseableIndexMetadata::GetIndexColumns() const
    {
        return m_columns;
    }

    const vireo_wstring& TestUseableIndexMetadata::GetName() const
    {
        return m_name;
    }

    SQLEngine::RURExtIndexType TestUseableIndexMetadata::GetType() const
    {
        return SQLEngine::RUREXT_INDEX_OTHER;
    }

    bool TestUseableIndexMetadata::IsPrimaryKey() const
    {
        return false;
    }

    bool TestUseableIndexMetadata::IsUnique() const
    {
        return false;
    }

    bool TestUseableIndexMetadata::SupportsNullSeek(vireo_uint16 in_column) const
    {
        return 0 != m_nullSeekColumns.count(in_column);
    }

    bool TestUseableIndexMetadata::CanProduceTableBookmarks() const
    {
        return false;
    }

    const std::set<vireo_uint16>& TestUseableIndexMetadata::GetIncludedColumns() const
    {
        return m_included;
    }

    const std::map<vireo_uint16, vireo_uint16>& TestUseableIndexMetadata::GetColumnMap() const
    {
        return m_columnMap;
    }

    bool TestUseableIndexMetadata::IsColumnConditionSupported(SQLEngine::RURExtColumnConditionType in_type,
                                                              vireo_uint16 in_column) const
    {
        return (in_column < m_conditionKinds.size()) &&
               (0 != (m_conditionKinds[in_column] & static_cast<unsigned int>(in_type)));
    }

    bool TestUseableIndexMetadata::AreBookmarksOrdered() const
    {
        return false;
    }

    bool TestUseableIndexMetadata::SupportsPartialKeySeek() const
    {
        return m_partialKeySeek;
    }

    vireo_int32 TestBookmarkComparator::Compare(const void* in_left, vireo_uint32, const void* in_right,
                                                vireo_uint32) const
    {
        return std::memcmp(in_left, in_right, m_size);
    }

    vireo_uint16 TestBookmarkComparator::GetBookmarkSize() const
    {
        return m_size;
    }

    bool TestBookmarkComparator::PrefersSortedBookmarks() const
    {
        return false;
    }

    TestIndex::TestIndex(const SQLEngine::IUseableIndexMetadata* in_metadata) : m_metadata(in_metadata)
    {
    }

    TestIndex::~TestIndex()
    {
    }

    void TestIndex::Open()
    {
        m_calls.push_back("Open");
    }

    void TestIndex::Close()
    {
        m_calls.push_back("Close");
    }

    SQLEngine::IBookmarkComparator* TestIndex::GetBookmarkComparator()
    {
        return &m_comparator;
    }

    const SQLEngine::IUseableIndexMetadata* TestIndex::GetIndexMetadata()
    {
        return m_metadata;
    }

    void TestIndex::ReservedOperation()
    {
        m_calls.push_back("ReservedOperation");
    }

    bool TestIndex::MoveToNextRow()
    {
        m_calls.push_back("MoveToNextRow");
        return false;
    }

    bool TestIndex::RetrieveData(vireo_uint16, SqlData*, vireo_int32, vireo_int32)
    {
        m_calls.push_back("RetrieveData");
        return false;
    }

    void TestIndex::Reset()
    {
        m_calls.push_back("Reset");
    }

    bool TestIndex::CanProduceTableBookmarks()
    {
        return false;
    }

    bool TestIndex::AreBookmarksOrdered()
    {
        return false;
    }

    void TestIndex::Seek(const SQLEngine::RURExtSeekCondition* in_condition)
    {
        m_calls.push_back("Seek");
        m_lastSeek = in_condition;
    }
}
}
