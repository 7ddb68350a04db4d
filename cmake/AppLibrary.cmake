# The app's own code: the twelve subsystem folders reference each other's types, so they build as one
# library that the desktop entry point and the subsystem tests link.
set(ZORLA_SUBSYSTEMS framework backend catalog story page menu media account_ui rewards names_game minigames devtools)
set(ZORLA_APP_SOURCES)
foreach(folder ${ZORLA_SUBSYSTEMS})
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND ZORLA_APP_SOURCES ${folder_sources})
endforeach()
if(NOT ZORLA_APP_SOURCES)
  set(ZORLA_APP_SOURCES ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
endif()
add_library(zorla_app ${ZORLA_LIBRARY_TYPE} ${ZORLA_APP_SOURCES})
target_link_libraries(zorla_app PUBLIC platform_services platform_video platform_book platform_tasks platform_net platform_tween
                      platform_anim platform_jigsaw platform_ui platform_render platform_audio platform_physics platform_input
                      platform_serial platform_store platform_engine)
