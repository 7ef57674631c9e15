# The JDK: javac builds the Java stand-ins, jni.h serves the engine's and the SDK's JNI code, and
# libjvm lets tests embed a Java VM. All three come from the JDK whose javac is found first.
find_package(Java 17 REQUIRED COMPONENTS Development)
get_filename_component(lqt_javac_real ${Java_JAVAC_EXECUTABLE} REALPATH)
get_filename_component(lqt_jdk_bin ${lqt_javac_real} DIRECTORY)
get_filename_component(JAVA_HOME ${lqt_jdk_bin} DIRECTORY)
find_package(JNI REQUIRED COMPONENTS JVM)

# jni.h only: product code never links the VM, the host hands it in.
if(NOT TARGET lqt_jni_headers)
  add_library(lqt_jni_headers INTERFACE)
  target_include_directories(lqt_jni_headers SYSTEM INTERFACE ${JNI_INCLUDE_DIRS})
endif()
set(LQT_JVM_LIBRARY ${JAVA_JVM_LIBRARY})

