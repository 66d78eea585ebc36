#ifndef VIREO_SQLENGINE_RUREXTSUPPORTEDCONVERSIONS_H
#define VIREO_SQLENGINE_RUREXTSUPPORTEDCONVERSIONS_H

#include "SQLEngine/RURExt/ISupportedConversions.h"

namespace Vireo
{
namespace SQLEngine
{
    // The engine's default conversion policy: ODBC's conversion matrix,
    // each target type one bit of SQLGetInfo's conversion masks. Holds no
    // data.
    class RURExtSupportedConversions : public ISupportedConversions
    {
    public:
        RURExtSupportedConversions();

        ~RURExtSupportedConversions() override;

        // A source outside the matrix (a data store's custom type) converts
        // to itself only. An unknown source, or an unknown target of a known
        // source, raises SE_ERR_INVALID_SQL_TYPE naming that type.
        bool IsSupportedConversion(vireo_int16 in_sourceType, vireo_int16 in_targetType) const override;

        // The conversion bit of an SQL type code; any other code raises
        // SE_ERR_INVALID_SQL_TYPE naming it.
        static vireo_uint32 SqlTypeToBitMask(vireo_int16 in_sqlType);
    };
}
}

#endif
