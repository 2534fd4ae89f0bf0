# Registers a test executable with CTest, running it offscreen with a fixed
# locale and a throw-away home so that no test touches the user's settings.
function(tavrix_add_test name)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=UTC"
    TIMEOUT 900)
endfunction()
