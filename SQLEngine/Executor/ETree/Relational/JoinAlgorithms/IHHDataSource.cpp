#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IHHDataSource.h"

#include <cstring>

#include <sqlext.h>

#include "RUR/RURHasherFactory.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;
using Vireo::RUR::RURHasherFactory;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The long-data cache's marker: two unsigned 32-bit fields.
        const vireo_uint32 HH_MARKER_LENGTH = 8;
    }

    IHHDataSource::IHHDataSource()
    {
    }

    IHHDataSource::~IHHDataSource()
    {
    }

    void IHHDataSource::ClearValue(SqlData* io_value)
    {
        io_value->SetNull(false);
        io_value->SetLength(0);
        io_value->SetConvertedLength(0);
    }

    DataRequest IHHDataSource::MakeRequest(const SqlTypeMetadata& in_metadata, vireo_int32 in_maxSize)
    {
        DataRequest request(in_metadata, false);
        request.SetMaxSize(in_maxSize);
        return request;
    }

    SqlTypeMetadata* IHHDataSource::NewMarkerType()
    {
        AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            SQL_BINARY, false, ZUZ_BUFFER_OWNED));
        type->SetColumnSize(HH_MARKER_LENGTH);
        type->SetOctetLength(HH_MARKER_LENGTH);
        return type.Relinquish();
    }

    void IHHDataSource::RebindMarkerRequests(std::vector<DataRequest>& io_requests,
                                             const SqlTypeMetadata* in_otherMarker,
                                             const SqlTypeMetadata& in_ownMarker)
    {
        for (DataRequest& request : io_requests)
        {
            if (request.GetSqlData()->GetMetadata() == in_otherMarker)
            {
                request = MakeRequest(in_ownMarker, request.GetMaxSize());
            }
        }
    }

    vireo_uint64 IHHDataSource::ReadStoredInfo(IRowView& io_view, vireo_uint16 in_infoColumn)
    {
        vireo_uint32 length = 0;
        const void* bytes = io_view.GetColumn(length, in_infoColumn);
        VIREO_ASSERT(length == RURHasherFactory::LENGTH_OF_HASH_VALUE);
        vireo_uint64 value = 0;
        std::memcpy(&value, bytes, sizeof(value));
        return value;
    }
}
}
