#ifndef VIREO_ODBC_ODBCCONTEXTIMPL_H
#define VIREO_ODBC_ODBCCONTEXTIMPL_H

#include "RUR/IConnection.h"

namespace Vireo
{
namespace ODBC
{
    // The ODBC context of a RUR connection: tells it that it is driven
    // through ODBC and which encodings the application's C character data
    // use.
    class OdbcContextImpl : public RUR::IConnection::OdbcContext
    {
    public:
        // Registers itself with the RUR connection (one context per
        // connection) and caches the application encoding; null is an
        // assertion.
        explicit OdbcContextImpl(RUR::IConnection* in_rurConnection);

        virtual ~OdbcContextImpl();

        // RUR_CONN_APP_CHAR_ENCODING of the connection, again after a
        // connect.
        void CacheAppCharEncoding(RUR::IConnection& in_rurConnection);

        Support::EncodingType GetSqlCCharEncoding() const override;

        // The driver-manager encoding of the process.
        Support::EncodingType GetSqlCWCharEncoding() const override;

    private:
        OdbcContextImpl(const OdbcContextImpl&) = delete;
        OdbcContextImpl& operator=(const OdbcContextImpl&) = delete;

        Support::EncodingType m_appCharEncoding;
    };
}
}

#endif
