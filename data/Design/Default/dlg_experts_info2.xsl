<?xml version="1.0" encoding="Windows-1251"?>
<!-- The description of a recommendation server in the information sources
     dialog. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251"/>
  <xsl:template match="/Adviser">
    <html>
      <head>
        <style>
          body { font-family: Tahoma, Verdana, sans-serif; font-size: 9pt; color: #333333; margin: 8px; }
          h1 { font-size: 10pt; color: #1F4E79; margin: 0 0 4px 0; }
          p { margin: 2px 0 6px 0; }
          span.label { color: #666666; }
        </style>
      </head>
      <body>
        <h1><xsl:value-of select="Title"/></h1>
        <xsl:if test="Description != ''"><p><xsl:value-of select="Description"/></p></xsl:if>
        <xsl:if test="Name != ''"><p><span class="label">Автор: </span><xsl:value-of select="Name"/></p></xsl:if>
        <xsl:if test="Email != ''"><p><span class="label">Почта: </span><xsl:value-of select="Email"/></p></xsl:if>
        <xsl:if test="Url != ''"><p><span class="label">Адрес: </span><xsl:value-of select="Url"/></p></xsl:if>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
