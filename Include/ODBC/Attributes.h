#ifndef VIREO_ODBC_ATTRIBUTES_H
#define VIREO_ODBC_ATTRIBUTES_H

#include <map>
#include <vector>

#include <sql.h>

#include "ODBC/IAttributeChangedListener.h"
#include "Support/AttributeType.h"
#include "Support/CriticalSection.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class IWarningListener;
}

namespace ODBC
{
    // The message key of every invalid-attribute-identifier error.
    extern const Support::vireo_wstring OdbcErrInvalidAttrIdent;

    // The base of the attribute stores of the handles: the values the ODBC
    // layer keeps itself, the stores that hear of changes, the owning
    // handle's warning listener and one lock. The lock is re-entrant: a
    // store calls its own locking operations while it holds it.
    class Attributes : public IAttributeChangedListener
    {
    public:
        // Not owned: the owning handle's diagnostics.
        explicit Attributes(Support::IWarningListener* in_warningListener);

        ~Attributes() override;

        // Fills an application buffer.
        virtual void GetAttribute(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                  SQLINTEGER in_bufferLength, SQLINTEGER* out_length) = 0;

        virtual void SetAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                  SQLINTEGER in_length) = 0;

        // Removes the listener if present; the others keep their order.
        // Waits for a notification running on another thread.
        virtual void UnregisterListener(IAttributeChangedListener* in_listener);

        // Appends the listener unless it is there already. Waits for a
        // notification running on another thread.
        void RegisterListener(IAttributeChangedListener* in_listener);

        // Tells every listener, in registration order, holding the list's
        // lock throughout; the setters call it under their store's lock.
        void NotifyAttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                    SQLINTEGER in_length);

        // Writes one value into an application buffer: integers at their
        // ODBC width (2, 4, or the width of SQLLEN, SQLULEN or a pointer),
        // which the out length receives; strings as SQLWCHAR text in the
        // driver-manager encoding with byte lengths, a cut posting 01004 to
        // in_listener and the out length the full byte length.
        static void ExtractAttrData(Support::IWarningListener* in_listener,
                                    const Support::AttributeData* in_value,
                                    SQLINTEGER in_bufferLength, SQLPOINTER out_buffer,
                                    SQLINTEGER* out_length);

        // A new value, owned by the caller, from what an application passes
        // to a set call: integers in the pointer-sized value itself, strings
        // as SQLWCHAR text with a byte length (SQL_NTS measured in the
        // driver-manager encoding).
        static Support::AttributeData* MakeNewAttrData(SQLPOINTER in_value,
                                                       Support::AttributeType in_type,
                                                       SQLINTEGER in_length);

    protected:
        Support::IWarningListener* GetWarningListener() const { return m_warningListener; }

        // Replaces and deletes the value kept for the id; takes in_value over,
        // also when the map cannot grow.
        void StoreValue(SQLINTEGER in_attribute, Support::AttributeData* in_value);

        // Owned values of the attributes the store keeps itself.
        std::map<SQLINTEGER, Support::AttributeData*> m_attributeValues;
        Support::IWarningListener* m_warningListener;
        Support::CriticalSection m_criticalSection;

    private:
        // Statements come and go on other threads while an attribute is set
        // (their allocation need not take the connection lock). The list has
        // a lock of its own: a statement store unregisters while its
        // connection holds the statement-list lock, and the store's lock is
        // held while that lock is taken, so sharing the store's lock would
        // invert the order. For the same reason a listening store must not
        // hold its own lock while it registers or unregisters: the
        // notification holds this lock while it takes the listeners' locks.
        std::vector<IAttributeChangedListener*> m_listeners;
        Support::CriticalSection m_listenersCriticalSection;

        Attributes(const Attributes&) = delete;
        Attributes& operator=(const Attributes&) = delete;
    };
}
}

#endif
