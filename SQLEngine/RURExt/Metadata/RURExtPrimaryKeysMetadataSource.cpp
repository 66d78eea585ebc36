#include "SQLEngine/RURExt/Metadata/RURExtPrimaryKeysMetadataSource.h"

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/RURExt/IIndexMetadata.h"
#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataOutput.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const PRIMARY_KEYS_FILE = "RURExt/Metadata/RURExtPrimaryKeysMetadataSource";

        // The first primary-key index in list order, or null.
        const IIndexMetadata* FindPrimaryKey(const IIndexMetadataList& in_indexes)
        {
            for (vireo_uint32 i = 0; i < in_indexes.GetIndexCount(); ++i)
            {
                const IIndexMetadata* currIndex = in_indexes.GetIndexMetadata(i);
                VIREO_ASSERT(currIndex);
                if (currIndex->IsPrimaryKey())
                {
                    return currIndex;
                }
            }
            return nullptr;
        }
    }

    RURExtPrimaryKeysMetadataSource::RURExtPrimaryKeysMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                     RURExtSqlDataEngine* in_dataEngine) :
        RUR::RURMetadataSource(in_restrictions),
        m_currentSegment(-1),
        m_primaryKey(nullptr)
    {
        if (nullptr == in_dataEngine)
        {
            SE_THROW_INVALID_ARG(PRIMARY_KEYS_FILE);
        }
        const vireo_wstring table = FindMetadataRestriction(in_restrictions, RUR::RUR_PKTABLE_NAME_COLUMN_TAG);
        if (table.IsNull())
        {
            return;
        }
        m_table = in_dataEngine->OpenTable(FindMetadataRestriction(in_restrictions, RUR::RUR_PKTABLE_CAT_COLUMN_TAG),
                                           FindMetadataRestriction(in_restrictions, RUR::RUR_PKTABLE_SCHEM_COLUMN_TAG),
                                           table, TABLE_OPEN_READ_ONLY);
        if (!m_table.IsNull())
        {
            m_primaryKey = FindPrimaryKey(*m_table->GetIndexes());
        }
    }

    RURExtPrimaryKeysMetadataSource::~RURExtPrimaryKeysMetadataSource()
    {
    }

    void RURExtPrimaryKeysMetadataSource::CloseCursor()
    {
        m_primaryKey = nullptr;
        m_table = SharedPtr<RURExtResultSet>();
    }

    bool RURExtPrimaryKeysMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32)
    {
        CheckRURExtMetadataDirection(in_direction);
        if (m_table.IsNull() || (nullptr == m_primaryKey))
        {
            return false;
        }
        const AutoVector<RURExtIndexColumn>& columns = m_primaryKey->GetIndexColumns();
        const vireo_int32 next = m_currentSegment + 1;
        if (static_cast<std::size_t>(next) >= columns.size())
        {
            return false;
        }
        m_currentSegment = next;
        columns[static_cast<std::size_t>(next)]->GetName(m_currentColumnName);
        return true;
    }

    bool RURExtPrimaryKeysMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                      vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(m_currentSegment >= 0);
        vireo_wstring name;
        switch (in_tag)
        {
            case RUR::RUR_PKTABLE_CAT_COLUMN_TAG:
                m_table->GetCatalogName(name);
                break;
            case RUR::RUR_PKTABLE_SCHEM_COLUMN_TAG:
                m_table->GetSchemaName(name);
                break;
            case RUR::RUR_PKTABLE_NAME_COLUMN_TAG:
                m_table->GetTableName(name);
                break;
            case RUR::RUR_PKCOLUMN_NAME_COLUMN_TAG:
                name = m_currentColumnName;
                break;
            case RUR::RUR_PK_NAME_COLUMN_TAG:
                name = m_primaryKey->GetName();
                break;
            case RUR::RUR_KEY_SEQ_COLUMN_TAG:
                return OutputRURExtInt16(static_cast<vireo_int16>(m_currentSegment + 1), io_data);
            case RUR::RUR_OBJECT_GUID_COLUMN_TAG:
            case RUR::RUR_OBJECT_PROPID_COLUMN_TAG:
                return OutputRURExtNull(io_data);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
        return RUR::RURTypeUtilities::OutputWVarCharStringData(name, io_data, in_offset, in_maxSize);
    }
}
}
