#ifndef VIREO_SQLENGINE_RUREXTSUPPORTEDSQLTYPEFORHASHAGGREGATION_H
#define VIREO_SQLENGINE_RUREXTSUPPORTEDSQLTYPEFORHASHAGGREGATION_H

#include "SQLEngine/RURExt/ISupportedSqlTypeForHashAggregation.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace SQLEngine
{
    // The engine's default: every type but FLOAT, DOUBLE and a data store's
    // custom types. REAL is accepted here although it has no sort key; the
    // materializer also asks whether the key rebuilds the value, which is
    // false for REAL, so REAL is never hashed.
    class RURExtSupportedSqlTypeForHashAggregation : public ISupportedSqlTypeForHashAggregation
    {
    public:
        // Answers from the process-wide type utilities.
        RURExtSupportedSqlTypeForHashAggregation();

        // Answers from the connection's type utilities; the connection is
        // not owned and must outlive this object.
        explicit RURExtSupportedSqlTypeForHashAggregation(RUR::IConnection& in_connection);

        ~RURExtSupportedSqlTypeForHashAggregation() override;

        // Without a connection, no process-wide utilities fails the
        // assertion "s_instance".
        bool IsSupportedForHashAggregation(vireo_int16 in_sqlType) const override;

    private:
        RUR::IConnection* m_connection;
    };
}
}

#endif
