#ifndef VIREO_SQLENGINE_RUREXTTYPEINFOMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTTYPEINFOMETADATASOURCE_H

#include <vector>

#include "RUR/RURMetadataSource.h"
#include "SQLEngine/RURExt/Metadata/SqlTypeInfo.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of a data store's type information: walks the 36 standard
    // SQL types in a fixed order, fills each row with the type's standard
    // values and lets AdjustTypeInfo change, drop or repeat it; then lists
    // the user data types in the order added. The engine never creates one:
    // a data store hands its derived source out through MakeNewMetadataTable.
    // Reads the process-wide type factory and type utilities, which must be
    // installed. One statement thread; no locks.
    class RURExtTypeInfoMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // in_useOdbc3DateTimeCodes: DATE, TIME and TIMESTAMP as 91, 92 and
        // 93; otherwise as 9, 10 and 11.
        RURExtTypeInfoMetadataSource(const RUR::RURRestrictionMap& in_restrictions, bool in_useOdbc3DateTimeCodes);

        ~RURExtTypeInfoMetadataSource() override;

        // Ends the walk: a later Move gives false.
        void CloseCursor() override;

        // An unanswered tag raises BadColumnException "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

        // Only RUR_DIR_NEXT; any other raises RURException
        // "ResultSetTraverseDirNotSupported".
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        // Appended after the standard types, in the order added.
        void AddUserDataType(vireo_uint16 in_userDataType);

        // The standard record of a standard type; any other code raises
        // SEInvalidArgumentException.
        void InitializeSqlType(vireo_int16 in_sqlType, SqlTypeInfo& io_info);

        void ResetType(SqlTypeInfo& io_info);

    protected:
        // Fills the record of a user data type; the base raises
        // InvalidOperationException (VE_ERR_INVALID_OPR).
        virtual void InitializeUserDataType(vireo_uint16 in_userDataType, SqlTypeInfo& io_info);

        // 0 drops the record, 1 produces it and moves on, any other value
        // produces it and offers the same record, unchanged by the base, once
        // more. A store that never stops asking to repeat repeats forever:
        // that is its contract, so there is no cap.
        virtual vireo_uint32 AdjustTypeInfo(SqlTypeInfo& io_info) = 0;

    private:
        // Asks AdjustTypeInfo, skipping dropped types; false when the
        // standard types ran out first.
        bool OfferStandardType();

        std::vector<vireo_int16> m_standardTypes;
        std::vector<vireo_uint16> m_userDataTypes;
        std::size_t m_standardPosition;
        std::size_t m_userPosition;
        SqlTypeInfo m_currentType;
        bool m_hasStarted;
        bool m_offerAgain;
    };
}
}

#endif
