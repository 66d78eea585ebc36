#ifndef VIREO_RUR_RURMETADATASOURCE_H
#define VIREO_RUR_RURMETADATASOURCE_H

#include <vector>

#include "RUR/RURDirection.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/AutoValueMap.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
}

namespace RUR
{
    class RURColumnMetadata;
    class RURCustomMetadataColumn;
    class RURMetadataFilter;

    // The rows of one catalog table, supplied by a driver: Move walks them and
    // GetMetadata hands out the value of any catalog column of the current
    // row by its tag, writing into the holder from a byte offset for at most
    // a maximum size (IResult::RETRIEVE_ALL_DATA for all) and answering true
    // when more of the value remains. A NULL value sets the holder's NULL
    // flag. The value must have the type the catalog column factory gives the
    // tag, or the filter holder's type when a filter asks.
    class RURMetadataSource
    {
    public:
        typedef Support::AutoValueMap<RUROutputMetadataColumnTag, Support::SqlTypeMetadata>
            OverriddenTypeMap;
        typedef Support::AutoValueMap<RUROutputMetadataColumnTag, RURColumnMetadata>
            OverriddenColumnMetadataMap;

        // Keeps a copy of the restrictions the source was asked for.
        explicit RURMetadataSource(const RURRestrictionMap& in_restrictions);

        virtual ~RURMetadataSource();

        // Ends the walk.
        virtual void CloseCursor() = 0;

        // Appends the source's extra columns, each new and owned by the
        // caller from then on, each with an identifier of the source's choice.
        // The default has none.
        virtual void GetCustomColumns(std::vector<RURCustomMetadataColumn*>& io_columns);

        virtual bool GetMetadata(RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                                 vireo_int32 in_offset, vireo_int32 in_maxSize) = 0;

        // The value of a custom column, named by its identifier; as
        // GetMetadata otherwise. The default refuses: "FuncNotSupported".
        virtual bool GetCustomMetadata(vireo_uint16 in_customColumnID, Support::SqlData* io_data,
                                       vireo_int32 in_offset, vireo_int32 in_maxSize);

        // The number of rows the walk will give, -1 (the default) when not
        // known.
        virtual vireo_int32 GetRowCount();

        // Adds, under a column's tag, a new type and/or new column metadata
        // to replace the standard ones; the maps own what is added. The
        // default adds nothing.
        virtual void GetOverriddenColumnMetadata(OverriddenTypeMap& io_types,
                                                 OverriddenColumnMetadataMap& io_metadata);

        // Called once before the first row, only while the RUR layer
        // filters. A filter taken out of the vector becomes the source's: it
        // destroys it, and every row it gives must pass it. The default takes
        // none.
        virtual void PassdownFilters(std::vector<RURMetadataFilter*>& io_filters);

        // Makes the next row current (the first on the first call); false
        // when there is none.
        virtual bool Move(RURDirection in_direction, vireo_int32 in_offset) = 0;

    protected:
        RURRestrictionMap m_restrictions;

    private:
        RURMetadataSource(const RURMetadataSource&) = delete;
        RURMetadataSource& operator=(const RURMetadataSource&) = delete;
    };
}
}

#endif
