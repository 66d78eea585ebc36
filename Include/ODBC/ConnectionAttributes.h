#ifndef VIREO_ODBC_CONNECTIONATTRIBUTES_H
#define VIREO_ODBC_CONNECTIONATTRIBUTES_H

#include <sql.h>

#include "ODBC/Attributes.h"
#include "ODBC/IConnectionAttributesOwner.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace ODBC
{
    class EnvironmentAttributes;

    // The attributes of one connection handle. Asynchronous execution, the
    // asynchronous connection functions and the metadata-id switch are kept
    // here; the other standard attributes are properties of the RUR
    // connection, and driver-defined ones its custom properties. Statement
    // attributes set on the connection (ODBC 2 style) are kept here too and
    // passed on to every registered statement store.
    //
    // The owning connection implements IConnectionAttributesOwner (see that
    // header for what the store asks of it) and must outlive the store.
    //
    // Lock order: the store's lock, then its listener list's lock, then the
    // statement stores' locks; SetStatementExecutionMode takes the
    // connection's statement-list lock under the store's lock.
    class ConnectionAttributes : public Attributes
    {
    public:
        // Neither is owned. The environment's store is not consulted: the
        // application's ODBC version comes from the connection's diagnostics.
        ConnectionAttributes(IConnectionAttributesOwner* in_connection,
                             EnvironmentAttributes* in_environmentAttributes);

        ~ConnectionAttributes() override;

        // Puts the three defaults of the attributes kept here (asynchronous
        // execution, metadata id and asynchronous connection functions, all
        // 0) into the value map; statement attributes stay.
        void SetDefaults();

        // Resets the RUR connection and restores the defaults, switching
        // asynchronous execution and asynchronous connection functions off.
        void Reset();

        // Validates and stores the value, then notifies the listeners with
        // the value and length as passed. A failure changes nothing; the
        // refusals are HY092, HY024, HYC00 and, for a reset with statements,
        // HY000. A value the RUR connection replaces, a statement value the
        // connection's statements replace, and a cursor type other than
        // forward-only, post 01S02.
        void SetAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                          SQLINTEGER in_length) override;

        // The current value, lent. SQL_ATTR_CREDENTIALS answers the masked
        // connection string; an attribute kept here without a value raises
        // NoDataException "AttrValNotFound".
        Support::AttributeData* GetAttribute(SQLINTEGER in_attribute);

        void GetAttribute(SQLINTEGER in_attribute, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                          SQLINTEGER* out_length) override;

        void AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                              SQLINTEGER in_length) override;

        // Whether the RUR connection declares the id as a driver-defined
        // attribute.
        bool IsCustomAttribute(SQLINTEGER in_attribute);

        // HY092 for an id that is not driver-defined.
        Support::AttributeType GetCustomAttributeType(SQLINTEGER in_attribute);

        // Asynchronous execution and the metadata id accept only 0 and 1.
        static bool IsValueSupported(SQLINTEGER in_attribute, const Support::AttributeData& in_value);

        // For a new statement's defaults: the value kept here for an
        // attribute the ODBC layer keeps itself, or null; null for the
        // others; HY092 for an id that is neither a connection nor a
        // statement attribute. Lent.
        Support::AttributeData* GetODBCAttribute(SQLINTEGER in_attribute);

        // Whether the application gave the attribute a value on this
        // connection, so that a new statement takes it over: an attribute
        // kept here (statement attributes set on the connection included)
        // that has a value, or a driver-defined one.
        bool IsConnectionAttributeSet(SQLINTEGER in_attribute);

    private:
        ConnectionAttributes(const ConnectionAttributes&) = delete;
        ConnectionAttributes& operator=(const ConnectionAttributes&) = delete;

        Support::AttributeData* GetAttributeData(SQLINTEGER in_attribute);

        void CheckCanBeSet(SQLINTEGER in_attribute, SQLPOINTER in_value, SQLINTEGER in_length);

        void CheckTranslationAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                       SQLINTEGER in_length);

        // False when the value is refused with 01S02 and nothing is stored.
        bool SetStatementAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                   SQLINTEGER in_length);

        // A RUR-only statement value as the connection's statements take it:
        // true when their RUR statement replaces it by a similar value, now
        // in io_value; HY024 when it has none. Without a RUR statement to ask
        // the value stands.
        bool TakeAsStatementsWould(SQLINTEGER in_attribute, Support::AutoPtr<Support::AttributeData>& io_value);

        void SetRURAttribute(RUR::RURConnPropertyKey in_key, Support::AttributeData* in_value);

        void ResetConnection(const Support::AttributeData& in_value);

        void SetNonRURAttribute(SQLINTEGER in_attribute, Support::AttributeData* in_value);

        // HYC00 "SetAsyncEnabNotSupported" when asynchronous execution is off
        // driver-wide.
        void CheckAsyncExecutionAllowed();

        IConnectionAttributesOwner* m_connection;
    };
}
}

#endif
