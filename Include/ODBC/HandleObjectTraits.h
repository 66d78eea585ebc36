#ifndef VIREO_ODBC_HANDLEOBJECTTRAITS_H
#define VIREO_ODBC_HANDLEOBJECTTRAITS_H

namespace Vireo
{
namespace ODBC
{
    class DiagManager;
    class EventHandlerHelper;

    // How the call frame treats one kind of handle object. A specialisation
    // (see HandleObjectKinds.h for the driver's four) provides:
    //   static HandleObjectT* Lookup(void* in_handle);
    //       the object of an ODBC handle, or null when it is not registered;
    //   static const char* const INVALID_HANDLE_MESSAGE;
    //       the ERROR record of an unregistered handle;
    //   static void BeforeLookup(const char* in_functionName);
    //       what the frame writes before a lookup (the descriptor's entrance);
    //   static DiagManager* GetDiagManager(HandleObjectT& in_object);
    //       where the frame posts; null posts nothing;
    //   static void StartFunction(EventHandlerHelper& io_helper, HandleObjectT& in_object);
    //       reports the start of a function of this kind.
    template <class HandleObjectT>
    struct HandleObjectTraits;
}
}

#endif
