#include "ODBC/OdbcContextImpl.h"

#include "Support/AttributeData.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        RUR::IConnection& CheckedConnection(RUR::IConnection* in_rurConnection)
        {
            VIREO_ASSERT(in_rurConnection);
            return *in_rurConnection;
        }
    }

    OdbcContextImpl::OdbcContextImpl(RUR::IConnection* in_rurConnection) :
        m_appCharEncoding(ENC_INVALID)
    {
        RUR::IConnection& rurConnection = CheckedConnection(in_rurConnection);
        rurConnection.SetDataAccessApiContext(*this);
        CacheAppCharEncoding(rurConnection);
    }

    OdbcContextImpl::~OdbcContextImpl()
    {
    }

    void OdbcContextImpl::CacheAppCharEncoding(RUR::IConnection& in_rurConnection)
    {
        m_appCharEncoding = static_cast<EncodingType>(
            in_rurConnection.GetProperty(RUR::RUR_CONN_APP_CHAR_ENCODING)->GetInt16Value());
    }

    EncodingType OdbcContextImpl::GetSqlCCharEncoding() const
    {
        return m_appCharEncoding;
    }

    EncodingType OdbcContextImpl::GetSqlCWCharEncoding() const
    {
        return vireo_wstring::GetDriverManagerEncoding();
    }
}
}
