/* Stand-ins for driver managers that no package offers: each build of this
 * file exports the one marker symbol its FAKE_DM_* macro names. The unixODBC
 * stand-in also exports two manager functions that call back into the test,
 * so the test runs below a manager frame of a library loaded RTLD_LOCAL. */

#define FAKE_EXPORT __attribute__((visibility("default")))

typedef int (*FakeDmCallback)(void*);

#if defined(FAKE_DM_UNIXODBC)
FAKE_EXPORT int uodbc_get_stats(void)
{
    return 0;
}

/* Not tail calls: the manager's frame must stay on the stack. */
FAKE_EXPORT __attribute__((noinline)) int SQLGetDiagRecW(FakeDmCallback in_callback, void* in_arg)
{
    volatile int result = in_callback(in_arg);
    return result;
}

FAKE_EXPORT __attribute__((noinline)) int SQLExecDirect(FakeDmCallback in_callback, void* in_arg)
{
    volatile int result = in_callback(in_arg);
    return result;
}
#elif defined(FAKE_DM_VIREODM)
FAKE_EXPORT int DMCallbackGetInfo(void)
{
    return 0;
}
#elif defined(FAKE_DM_DDDM)
FAKE_EXPORT const char* getFileVersionString(void)
{
    return "4.5.6";
}
#elif defined(FAKE_DM_DDDM_NULL)
FAKE_EXPORT const char* getFileVersionString(void)
{
    return 0;
}
#elif defined(FAKE_DM_SYMTAB)
FAKE_EXPORT int odbcapi_symtab[1] = { 0 };
#endif
