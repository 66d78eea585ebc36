#ifndef VIREO_ODBC_IATTRIBUTECHANGEDLISTENER_H
#define VIREO_ODBC_IATTRIBUTECHANGEDLISTENER_H

#include <sql.h>

namespace Vireo
{
namespace ODBC
{
    // Told after an attribute of a store it listens to has been set, with the
    // value exactly as the application passed it.
    class IAttributeChangedListener
    {
    public:
        virtual ~IAttributeChangedListener() {}

        virtual void AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                      SQLINTEGER in_length) = 0;
    };
}
}

#endif
